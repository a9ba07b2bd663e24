#include "services/SFXManager.h"

#include "platform/content/TypeRegistry.h"

void SFXManager::Awake() {
  instance = this;
  if (!source) source = GetComponent<AudioSource>();
}

void SFXManager::PlaySFX(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || !instance || !instance->source) return;
  instance->source->PlayOneShot(clip);
}

REGISTER_COMPONENT(SFXManager, "SFXManager");
