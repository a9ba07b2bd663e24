/*
 * Plays a clip once at SoundManager's effect volume and does nothing when the source or the clip
 * is missing.
 */
#include "services/AudioObject.h"

#include "platform/content/TypeRegistry.h"
#include "services/SoundManager.h"

REGISTER_COMPONENT(AudioObject, "AudioObject");

void AudioObject::PlaySFX(const std::shared_ptr<const AudioClip>& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip, SoundManager::sfxVolume);
}
