#pragma once
// A sound: PCM samples made at load time from a short description in content (no sound files ship).
//
// Description (JSON object; unknown fields are errors, so typos are caught at load):
//   "sampleRate"  8000..96000, default 44100        "channels"  1 or 2, default 1
//   "format"      "float" (default) or "int16"       "volume"    master gain, default 1
//   "duration"    seconds; default: where the last tone or sequence ends
//   "tones"       [tone, ...] laid over one another
//   "sequence"    sequence, or "sequences": [sequence, ...]
//   An object with "wave" is itself one tone with these clip fields beside it.
// Tone:
//   "wave"        "sine" | "square" | "saw" | "triangle" | "noise"
//   "frequency"   Hz or a note name ("A4" = 440, "C#5", "Eb3"); for noise, how often it changes
//                 (default: every sample)
//   "to"          sweep to this frequency over the tone; "sweep": "linear" (default) | "exponential"
//   "start", "duration"   seconds (duration default 0.25)
//   "volume"      default 1          "duty"  square wave high fraction, default 0.5
//   "pan"         -1 (left) .. 1 (right), stereo clips only
//   "envelope"    {"attack", "decay", "sustain" (level 0..1), "release"}: attack, decay and sustain run
//                 from the tone's start; the release fades to silence over its last `release` seconds,
//                 so a tone never sounds past its duration (sequenced notes stay in their slots).
//   "seed"        noise seed (the same description always gives the same samples)
// Sequence (a melody for music loops; the clip's default length is the sequence's, so it loops clean):
//   "tempo"       beats per minute, default 120        "start"  seconds, default 0
//   "tone"        the instrument: tone fields without frequency, start and duration
//   "notes"       ["C4 1", "E4 0.5", "- 0.5", ...] (pitch or "-" for a rest, then beats) or objects
//                 {"note": "C4", "beats": 1, "volume": 0.8}
// One description makes at most about 33 million samples (every tone's and the mix's added up); more is
// refused as the description is read.
//
// Synthesise checks the whole description at once (faults are thrown then) but makes the samples only
// when they are first read, so a long music loop costs nothing until it is played, and headless runs,
// whose mixer never reads samples, never make them. PrepareInBackground makes them on a worker thread
// ahead of need; a read while that runs waits for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// A description that cannot be synthesised; the message names the field ("tones[1].wave: ...").
class AudioDescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioClip {
 public:
  enum class Format { Float32, Int16 };

  /// Interleaved samples in -1..1.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples, Format format = Format::Float32);
  /// A clip of `frames` frames whose interleaved samples `render` makes on first read.
  AudioClip(std::string name, int sampleRate, int channels, int frames, Format format,
            std::function<std::vector<float>()> render);
  AudioClip(AudioClip&&) noexcept;
  ~AudioClip();

  /// Throws AudioDescriptionError. Content holds clips as std::shared_ptr<const AudioClip>.
  static AudioClip Synthesise(const nlohmann::json& description, std::string name = "");

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  Format format() const { return format_; }
  /// Sample frames (one value per channel each).
  int samples() const { return frames_; }
  /// Seconds.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0.0f; }

  /// One value, -1..1.
  float Sample(int frame, int channel) const;
  /// Interleaved frames; exactly one of these holds the samples, by format().
  const std::vector<float>& floatData() const {
    EnsureSamples();
    return float_;
  }
  const std::vector<std::int16_t>& int16Data() const {
    EnsureSamples();
    return int16_;
  }

  /// Whether the samples are made.
  bool isReady() const;
  /// Starts making the samples on a worker thread unless they are made or being made. Do not move the
  /// clip afterwards (content holds clips behind shared pointers, so nothing does).
  void PrepareInBackground() const;

 private:
  struct Deferred;
  void EnsureSamples() const;
  void Store(std::vector<float> samples) const;

  std::string name_;
  int sampleRate_;
  int channels_;
  int frames_;
  Format format_;
  mutable std::vector<float> float_;
  mutable std::vector<std::int16_t> int16_;
  // Last, so that it goes first: its destructor waits for a worker still writing the samples above.
  std::unique_ptr<Deferred> deferred_;
};
