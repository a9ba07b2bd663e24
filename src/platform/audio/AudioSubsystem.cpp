/*
 * Holds one list of voices and advances it by frame time whether or not a device is open; the
 * device is only told to follow. Calls from sources add, drop or alter entries, BeforeFrame moves
 * and ends them, and EndFrame starts voices whose samples have arrived and sends changed gains. A
 * voice that is no longer alive vanishes from queries at once, but stays in the list until
 * BeforeFrame or a removing call takes it out.
 */
#include "platform/audio/AudioSubsystem.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {
constexpr double kEndSlack = 1e-6;  // absorbs float drift in the sums of frame deltas
}

AudioSubsystem::AudioSubsystem(Output output) {
  if (output == Output::Device) output_ = OpenSdlMixerOutput();
}

AudioSubsystem::~AudioSubsystem() {
  if (output_) {
    for (const Entry& e : voices_) output_->Stop(e.id);
  }
  voices_.clear();
  output_.reset();
}

AudioSubsystem* AudioSubsystem::Find() {
  return Runtime::Exists() ? Runtime::Current().FindSubsystem<AudioSubsystem>() : nullptr;
}

// A one-shot carries its own clip, so assigning another clip to the source ends only the voice
// that Play started.
bool AudioSubsystem::Alive(const Entry& e) const {
  const AudioSource* s = e.source.Get();
  if (!s || !s->isActiveAndEnabled() || s->IsDestroyPending()) return false;
  return e.oneShot || s->clip == e.clip;
}

bool AudioSubsystem::Loops(const Entry& e) const { return !e.oneShot && e.source && e.source->loop; }

// Erasing shifts later voices down one slot, so callers stay on the same index or walk the list
// backwards.
void AudioSubsystem::Remove(std::size_t index) {
  if (output_) output_->Stop(voices_[index].id);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The pointer leads into voices_, so it holds only until the list next changes.
const AudioSubsystem::Entry* AudioSubsystem::MainEntry(const AudioSource& source) const {
  for (const Entry& e : voices_) {
    if (!e.oneShot && e.source.Get() == &source && Alive(e)) return &e;
  }
  return nullptr;
}

std::vector<AudioSubsystem::Voice> AudioSubsystem::activeVoices() const {
  std::vector<Voice> out;
  for (const Entry& e : voices_) {
    if (!Alive(e)) continue;
    out.push_back({e.source, e.clip, static_cast<float>(e.position), e.source->EffectiveGain(e.scale), e.oneShot,
                   Loops(e), e.paused});
  }
  return out;
}

void AudioSubsystem::BeforeFrame() {
  const double dt = Time::unscaledDeltaTime();
  for (std::size_t i = 0; i < voices_.size();) {
    Entry& e = voices_[i];
    if (!Alive(e)) {
      Remove(i);
      continue;
    }
    if (e.paused) {
      ++i;
      continue;
    }
    const double length = e.clip->length();
    e.position += dt;
    // In a 2 s clip, position 1.9999995 already counts as the end, as the slack lifts it to
    // 2.0000005.
    if (e.position + kEndSlack < length) {
      ++i;
      continue;
    }
    if (Loops(e) && length > 0) {
      // Keeps the overshoot: 2.1 in a 2 s loop becomes 0.1. A remainder within the slack of the
      // end becomes 0, or the next frame would wrap again.
      e.position = std::fmod(e.position, length);
      if (e.position + kEndSlack >= length) e.position = 0;
      if (output_) output_->Wrapped(e.id);
      ++i;
      continue;
    }
    // Recorded before Remove, which invalidates e; AudioSource::time() reads it to report the full
    // length. A looping clip of length 0 cannot wrap and ends here too.
    if (!e.oneShot) {
      e.source->endedNaturally_ = true;
      e.source->endedClip_ = e.clip;
    }
    Remove(i);
  }
}

void AudioSubsystem::StartOutput(Entry& e, bool loop, float gain) {
  // Short clips are cheap to make on the spot; a long one goes to a worker thread.
  constexpr float kMakeNowBelowSeconds = 1.0f;
  // A waiting voice still advances in BeforeFrame, and EndFrame calls this again once the clip is
  // ready.
  if (!e.clip->isReady() && e.clip->length() >= kMakeNowBelowSeconds) {
    e.clip->PrepareInBackground();
    e.awaitingSamples = true;
    return;
  }
  e.awaitingSamples = false;
  output_->Start(e.id, e.clip, e.position, loop, gain);
}

void AudioSubsystem::EndFrame() {
  if (!output_) return;
  for (Entry& e : voices_) {
    if (!Alive(e)) continue;
    if (e.awaitingSamples) {
      if (!e.clip->isReady()) continue;
      StartOutput(e, Loops(e), e.source->EffectiveGain(e.scale));
      // Start takes no paused state, so a pause made during the wait is applied here.
      if (e.paused) output_->SetPaused(e.id, true);
    }
    const float gain = e.source->EffectiveGain(e.scale);
    // Compared with the last gain sent, not last frame's, so a slow fade adds up until it passes
    // the threshold.
    if (std::fabs(gain - e.sentGain) > 1e-4f) {
      output_->SetGain(e.id, gain);
      e.sentGain = gain;
    }
  }
}

void AudioSubsystem::Play(AudioSource& source, double from) {
  // Replaces only the source's main voice and leaves its one-shots sounding. This happens before
  // the checks below, so a refused Play still ends the old voice.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (!voices_[i].oneShot && voices_[i].source.Get() == &source) Remove(i);
  }
  source.endedNaturally_ = false;
  if (!source.isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ('{}')", source.gameObject().name);
    return;
  }
  if (!source.clip) return;
  const double length = source.clip->length();
  Entry e{nextId_++, Ref<AudioSource>(&source), source.clip, std::clamp(from, 0.0, length), 1.0f, false};
  e.sentGain = source.EffectiveGain();
  if (output_) StartOutput(e, source.loop, e.sentGain);
  voices_.push_back(std::move(e));
}

void AudioSubsystem::PlayOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("PlayOneShot was called with no clip ('{}')", source.gameObject().name);
    return;
  }
  if (!source.isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ('{}')", source.gameObject().name);
    return;
  }
  Entry e{nextId_++, Ref<AudioSource>(&source), std::move(clip), 0.0, volumeScale, true};
  e.sentGain = source.EffectiveGain(volumeScale);
  if (output_) StartOutput(e, false, e.sentGain);
  voices_.push_back(std::move(e));
}

void AudioSubsystem::Stop(AudioSource& source) {
  for (std::size_t i = voices_.size(); i-- > 0;) {
    // Takes main voice and one-shots alike, and sweeps out voices whose source no longer exists.
    if (voices_[i].source.Get() == &source || !voices_[i].source) Remove(i);
  }
}

void AudioSubsystem::SetPaused(AudioSource& source, bool paused) {
  for (Entry& e : voices_) {
    if (e.source.Get() != &source || e.paused == paused) continue;
    e.paused = paused;
    if (output_) output_->SetPaused(e.id, paused);
  }
}

void AudioSubsystem::Seek(AudioSource& source, double to) {
  for (Entry& e : voices_) {
    if (e.oneShot || e.source.Get() != &source || !Alive(e)) continue;
    e.position = std::clamp(to, 0.0, static_cast<double>(e.clip->length()));
    // The output has no seek call, so the voice is stopped and started again under the same id,
    // which loses its pause unless set anew.
    if (output_) {
      output_->Stop(e.id);
      StartOutput(e, source.loop, source.EffectiveGain());
      if (e.paused) output_->SetPaused(e.id, true);
    }
  }
}

bool AudioSubsystem::IsPlaying(const AudioSource& source) const {
  for (const Entry& e : voices_) {
    if (e.source.Get() == &source && !e.paused && Alive(e)) return true;
  }
  return false;
}

bool AudioSubsystem::MainPosition(const AudioSource& source, double& position) const {
  const Entry* e = MainEntry(source);
  if (!e) return false;
  position = e->position;
  return true;
}
