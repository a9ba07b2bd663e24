/*
 * Plays an enemy's sounds through the AudioSource on its own object. Initialize looks that source
 * up at each enabling, and without one the other calls do nothing. One-shots read the shared
 * effect volume when they are called, so a later change affects only the next ones.
 */
#include "enemies/EnemySFX.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"
#include "services/SoundManager.h"

void EnemySFX::Initialize() {
  source = GetComponent<AudioSource>();
  if (!source) return;
  source->minDistance = minDistance;
  source->maxDistance = maxDistance;
  source->playOnAwake = false;
  source->spatialBlend = 1;
}

bool EnemySFX::loop() const { return source && source->loop; }

void EnemySFX::PlaySFX(const std::shared_ptr<const AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip, SoundManager::sfxVolume);
}

void EnemySFX::PlayLoop(const std::shared_ptr<const AudioClip>& clip) {
  if (!source) return;
  source->clip = clip;
  source->loop = true;
  source->Play();
}

void EnemySFX::Stop() {
  if (!source) return;
  source->Stop();
  // Clears the flag that PlayLoop set, so loop() turns false again.
  source->loop = false;
}

REGISTER_COMPONENT(EnemySFX, "EnemySFX");
