#pragma once
// The scene's one-shot sound player with its named interface sounds. The stored effect volume and the
// sounds switch are still to come; effects play at full volume for now.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class SFXManager : public Component {
 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static inline SingleInstance<SFXManager, InstancePolicy::NewestWins> instance;
  /// The player; the audio source on this object when not set.
  Ref<AudioSource> source;

  Clip interactSFX, uiClickSFX, purchaseItemSFX, purchaseOrGetMoneySFX, applyBulletSFX, continueGameSFX,
      gameOverSFX, saveInfoSFX, sfxError;

  void Awake() override;

  /// Plays the clip once on the effect player; nothing without a player or a clip.
  static void PlaySFX(const Clip& clip);
  static void PlayInteractSFX() { Play(&SFXManager::interactSFX); }
  static void PlayClickSFX() { Play(&SFXManager::uiClickSFX); }
  static void PlayContinueGameSFX() { Play(&SFXManager::continueGameSFX); }

  static void Describe(Fields<SFXManager>& f);

 private:
  static void Play(Clip SFXManager::*clip) {
    if (instance) PlaySFX(instance.Get()->*clip);
  }
};
