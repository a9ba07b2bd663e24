#include "services/SFXManager.h"

#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(SFXManager, "SFXManager");

void SFXManager::Awake() {
  instance.Claim(*this);
  if (!source) source = GetComponent<AudioSource>();
}

void SFXManager::PlaySFX(const Clip& clip) {
  if (!instance || !clip || !instance->source) return;
  instance->source->PlayOneShot(clip);
}

void SFXManager::Describe(Fields<SFXManager>& f) {
  f("source", &SFXManager::source);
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
