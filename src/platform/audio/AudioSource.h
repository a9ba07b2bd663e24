#pragma once
// Plays clips on the object it sits on. Playback runs on unscaled time: sounds and music go on while
// the game is paused (time scale 0).
//
// - A source that is disabled, or on an inactive object, plays nothing; disabling one stops it, and
//   enabling one with `playOnAwake` and a clip plays it from the start.
// - `Play` (re)starts `clip` from `time` (0 unless set since the last stop); `PlayOneShot` plays
//   another clip once over whatever plays, at `volume * volumeScale`, and leaves `clip` alone.
//   `Stop` and `Pause` act on both; `isPlaying` is true while either sounds and the source is not
//   paused.
// - `time` is the position of `clip` in seconds. After a non-looping clip has ended by itself it reads
//   the clip's length (not 0) until the next Play, Stop or set, so "time left = length - time" is 0
//   for a finished clip. A looping clip wraps around.
// - Assigning another clip (or none) to `clip` stops what `Play` started, from the next query on.
// - Positional fade: with `spatialBlend` 1 the gain falls linearly from 1 at `minDistance` from the
//   AudioListener to 0 at `maxDistance`; 0 is flat; values between mix the two.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0;  // 0 flat .. 1 positional
  float minDistance = 1;
  float maxDistance = 500;

  static void Describe(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip);
    f("volume", &AudioSource::volume);
    f("loop", &AudioSource::loop);
    f("playOnAwake", &AudioSource::playOnAwake);
    f("spatialBlend", &AudioSource::spatialBlend);
    f("minDistance", &AudioSource::minDistance);
    f("maxDistance", &AudioSource::maxDistance);
  }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  bool isPlaying() const;
  float time() const;
  void SetTime(float seconds);
  /// The clip's length in seconds (0 without a clip).
  float clipLength() const { return clip ? clip->length() : 0.0f; }
  /// The gain a sound started with this scale has now: volume, scale and positional fade.
  float EffectiveGain(float volumeScale = 1) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSubsystem;
  double startAt_ = 0;                 // where the next Play starts
  bool endedNaturally_ = false;        // the last Play ran to the end of a non-looping clip
  std::weak_ptr<const AudioClip> endedClip_;
};
