/*
 * Forwards playback requests to the runtime's mixer, which holds the playing voices; the source
 * itself keeps only its next start position and a record of a natural end. A time read asks the
 * live voice first, then that record, then the stored start. The mixer in turn calls EffectiveGain
 * to learn how loud a voice is now.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace {
AudioSubsystem* Mixer() {
  AudioSubsystem* mixer = AudioSubsystem::Find();
  static bool warned = false;
  if (!mixer && !warned) {
    warned = true;
    Log::Warning("Audio sources play nothing: the runtime has no audio subsystem");
  }
  return mixer;
}

/// 1 up to `min`, falling linearly to 0 at `max`.
float LinearRolloff(float distance, float min, float max) {
  if (distance <= min) return 1.0f;
  // The max <= min test also keeps the division below from a zero divisor. With min 1 and max 501,
  // distance 251 gives 250 / 500 = 0.5.
  if (distance >= max || max <= min) return 0.0f;
  return (max - distance) / (max - min);
}
}  // namespace

void AudioSource::Play() {
  // Taken and cleared first, so a position stored by SetTime serves a single Play, even without a
  // mixer.
  const double from = startAt_;
  startAt_ = 0;
  if (AudioSubsystem* m = Mixer()) m->Play(*this, from);
}

void AudioSource::Stop() {
  startAt_ = 0;
  endedNaturally_ = false;
  if (AudioSubsystem* m = AudioSubsystem::Find()) m->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSubsystem* m = AudioSubsystem::Find()) m->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSubsystem* m = AudioSubsystem::Find()) m->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (AudioSubsystem* m = Mixer()) m->PlayOneShot(*this, std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
  const AudioSubsystem* m = AudioSubsystem::Find();
  return m && m->IsPlaying(*this);
}

float AudioSource::time() const {
  double position = 0;
  if (const AudioSubsystem* m = AudioSubsystem::Find(); m && m->MainPosition(*this, position)) {
    return static_cast<float>(position);
  }
  // Comparing the clips drops the finished reading once another clip is assigned; the weak pointer
  // keeps no clip alive.
  if (endedNaturally_ && clip && endedClip_.lock() == clip) return clip->length();
  return static_cast<float>(startAt_);
}

void AudioSource::SetTime(float seconds) {
  const double to = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clipLength()));
  endedNaturally_ = false;
  double position = 0;
  // A live voice, paused or not, moves at once; otherwise the position waits for the next Play.
  if (AudioSubsystem* m = AudioSubsystem::Find(); m && m->MainPosition(*this, position)) {
    m->Seek(*this, to);
  } else {
    startAt_ = to;
  }
}

float AudioSource::EffectiveGain(float volumeScale) const {
  float gain = Mathf::Clamp01(volume) * std::max(0.0f, volumeScale);
  const float blend = Mathf::Clamp01(spatialBlend);
  if (blend > 0) {
    if (const AudioListener* listener = AudioListener::active()) {
      const float distance = Vector3::Distance(transform().position(), listener->transform().position());
      // A blend of 0.5 with a rolloff of 0.5 scales the gain by 0.75.
      gain *= Mathf::Lerp(1.0f, LinearRolloff(distance, minDistance, maxDistance), blend);
    }
  }
  return gain;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioSubsystem* m = AudioSubsystem::Find()) m->Stop(*this);
}
