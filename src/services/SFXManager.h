#pragma once
// The one-shot effect player: the first live one is `instance` (a later one removes itself), and every
// subsystem plays its effects through `PlaySFX` at the stored effect volume. It sits on the object whose
// source the sounds switch turns off, so switched off it is silent.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class SFXManager : public Component {
 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static inline SingleInstance<SFXManager, InstancePolicy::KeepFirst> instance;
  /// The audio source of its own object, taken when it is created.
  Ref<AudioSource> source;

  Clip interactSFX, uiClickSFX, purchaseItemSFX, purchaseOrGetMoneySFX, applyBulletSFX, continueGameSFX,
      gameOverSFX, saveInfoSFX, sfxError;

  void Awake() override;

  /// Plays the clip once at `SoundManager::sfxVolume`. Without a live player it logs the error and plays
  /// nothing; a disabled source or no clip plays nothing.
  static void PlaySFX(const Clip& clip);
  static void PlayInteractSFX() { Play(&SFXManager::interactSFX); }
  static void PlayClickSFX() { Play(&SFXManager::uiClickSFX); }
  static void PlayPurchaseSFX() { Play(&SFXManager::purchaseItemSFX); }
  static void PlayPurchaseOrGetMoney() { Play(&SFXManager::purchaseOrGetMoneySFX); }
  static void PlayApplyBulletSFX() { Play(&SFXManager::applyBulletSFX); }
  static void PlayContinueGameSFX() { Play(&SFXManager::continueGameSFX); }
  static void PlayGameOverSFX() { Play(&SFXManager::gameOverSFX); }
  static void PlaySaveInfoSFX() { Play(&SFXManager::saveInfoSFX); }
  static void PlayError() { Play(&SFXManager::sfxError); }
  /// Whether the player's source sounds now (a one-shot included).
  static bool IsPlaying();

  static void Describe(Fields<SFXManager>& f);

 private:
  static void Play(Clip SFXManager::*clip);
};
