#pragma once
// The stored audio settings: effect volume, music volume and the sounds switch. The first manager stays for
// the whole program (a later one destroys its object); it owns the two shared sources, the effect player's
// and the music's, which the switch turns on and off.
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class SoundManager : public Component {
 public:
  static constexpr const char* PREF_KEY_SFX = "SFX_VOLUME";
  static constexpr const char* PREF_KEY_MUSIC = "MUSIC_VOLUME";
  static constexpr const char* PREF_KEY_SOUNDS_STATE = "SOUNDS_STATE";

  static inline SingleInstance<SoundManager, InstancePolicy::KeepFirstAndPersist> instance;
  static inline float sfxVolume = 0.5f;
  static inline float musicVolume = 0.5f;
  static inline bool isActiveSounds = true;
  static bool isInitialized() { return static_cast<bool>(instance); }

  Ref<AudioSource> sourceSFX;
  Ref<AudioSource> sourceMusic;

  void Awake() override;
  void Start() override;

  /// Stores the volume clamped to 0..1; effects take it when they are played.
  static void SetVolumeSFX(float volume);
  /// Stores the volume clamped to 0..1 and sets it on the music source.
  static void SetVolumeMusic(float volume);
  /// Flips the switch; switched on, the music starts again.
  static void SwitchState();
  /// Forgets the three stored settings (an authoring reset).
  static void ResetPrefs();

  static void Describe(Fields<SoundManager>& f) {
    f("sourceSFX", &SoundManager::sourceSFX);
    f("sourceMusic", &SoundManager::sourceMusic);
  }

 private:
  static void ApplyState();
  static void Save();
};
