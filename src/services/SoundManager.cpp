/*
 * Keeps the two volumes and the sounds switch as statics, so they can be read and changed without
 * a live manager. Start loads them from the store and ApplyState passes them to the sources. After
 * that each setter clamps its value and saves all three settings together.
 */
#include "services/SoundManager.h"

#include "core/flow/Loader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/core/StaticResets.h"
#include "platform/services/Prefs.h"

REGISTER_COMPONENT(SoundManager, "SoundManager");

RESET_STATICS(SoundManager) {
  SoundManager::sfxVolume = SoundManager::musicVolume = 0.5f;
  SoundManager::isActiveSounds = true;
}

void SoundManager::Awake() { instance.Claim(*this); }

void SoundManager::Start() {
  // A manager that lost the claim must not load the settings again over the current ones.
  if (!instance.Is(*this)) return;
  sfxVolume = Loader::LoadFloat(PREF_KEY_SFX, 0.5f);
  musicVolume = Loader::LoadFloat(PREF_KEY_MUSIC, 0.5f);
  isActiveSounds = Loader::LoadInteger(PREF_KEY_SOUNDS_STATE, 1) != 0;
  ApplyState();
}

// Going through the setters also clamps what was loaded: a stored volume of 1.4 becomes 1 and is
// written back.
void SoundManager::ApplyState() {
  if (instance) {
    if (instance->sourceMusic) instance->sourceMusic->SetEnabled(isActiveSounds);
    if (instance->sourceSFX) instance->sourceSFX->SetEnabled(isActiveSounds);
  }
  SetVolumeSFX(sfxVolume);
  SetVolumeMusic(musicVolume);
}

void SoundManager::SetVolumeSFX(float volume) {
  sfxVolume = Mathf::Clamp01(volume);
  Save();
}

void SoundManager::SetVolumeMusic(float volume) {
  musicVolume = Mathf::Clamp01(volume);
  if (instance && instance->sourceMusic) instance->sourceMusic->volume = musicVolume;
  Save();
}

void SoundManager::SwitchState() {
  isActiveSounds = !isActiveSounds;
  ApplyState();
  // Comes after ApplyState, which has enabled the source by then.
  if (isActiveSounds && instance && instance->sourceMusic) instance->sourceMusic->Play();
}

void SoundManager::Save() {
  Prefs::SetFloat(PREF_KEY_SFX, sfxVolume);
  Prefs::SetFloat(PREF_KEY_MUSIC, musicVolume);
  Prefs::SetInt(PREF_KEY_SOUNDS_STATE, isActiveSounds ? 1 : 0);
}

// The statics keep their values, so the next Save writes all three keys again.
void SoundManager::ResetPrefs() {
  Prefs::DeleteKey(PREF_KEY_SFX);
  Prefs::DeleteKey(PREF_KEY_MUSIC);
  Prefs::DeleteKey(PREF_KEY_SOUNDS_STATE);
}
