/*
 * Plays one-shot effects through the audio source of the single live instance. Each named effect
 * passes a pointer to its clip member to Play, which reads the clip from the instance and hands it
 * to PlaySFX for the final checks and the volume. Awake has to run first, because it claims the
 * instance and finds the source.
 */
#include "services/SFXManager.h"

#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/SoundManager.h"

REGISTER_COMPONENT(SFXManager, "SFXManager");

void SFXManager::Awake() {
  if (!instance.Claim(*this)) return;
  // A source that is already set is kept; the lookup only fills an empty one.
  if (!source) source = GetComponent<AudioSource>();
}

void SFXManager::PlaySFX(const Clip& clip) {
  // Tested before the instance, so an empty clip returns silently even when there is no manager.
  if (!clip) return;
  if (!instance) {
    Log::Error("SFX manager was not initialized!");
    return;
  }
  AudioSource* player = instance->source.Get();
  if (!player || !player->enabled()) return;
  player->PlayOneShot(clip, SoundManager::sfxVolume);
}

void SFXManager::Play(Clip SFXManager::*clip) {
  // PlaySFX repeats this test, but the member pointer below is applied to the instance before that
  // call.
  if (!instance) {
    Log::Error("SFX manager was not initialized!");
    return;
  }
  PlaySFX(instance.Get()->*clip);
}

bool SFXManager::IsPlaying() { return instance && instance->source && instance->source->isPlaying(); }

void SFXManager::Describe(Fields<SFXManager>& f) {
  // The named effects, for buttons and animation events bound in content.
  f.Bind("PlayInteractSFX", &PlayInteractSFX);
  f.Bind("PlayClickSFX", &PlayClickSFX);
  f.Bind("PlayPurchaseSFX", &PlayPurchaseSFX);
  f.Bind("PlayPurchaseOrGetMoney", &PlayPurchaseOrGetMoney);
  f.Bind("PlayApplyBulletSFX", &PlayApplyBulletSFX);
  f.Bind("PlayContinueGameSFX", &PlayContinueGameSFX);
  f.Bind("PlayGameOverSFX", &PlayGameOverSFX);
  f.Bind("PlaySaveInfoSFX", &PlaySaveInfoSFX);
  f.Bind("PlayError", &PlayError);
  f("interactSFX", &SFXManager::interactSFX);
  f("uiClickSFX", &SFXManager::uiClickSFX);
  f("purchaseItemSFX", &SFXManager::purchaseItemSFX);
  f("purchaseOrGetMoneySFX", &SFXManager::purchaseOrGetMoneySFX);
  f("applyBulletSFX", &SFXManager::applyBulletSFX);
  f("continueGameSFX", &SFXManager::continueGameSFX);
  f("gameOverSFX", &SFXManager::gameOverSFX);
  f("saveInfoSFX", &SFXManager::saveInfoSFX);
  f("sfxError", &SFXManager::sfxError);
}
