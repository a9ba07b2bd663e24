/*
 * Holds sound samples as floats or 16-bit integers, and can make them from a JSON description of
 * tones and note sequences. Synthesise checks the whole description and flattens it into a list of
 * tones, so mistakes in it are thrown there. The samples are rendered later, by a worker started
 * with PrepareInBackground or by the first Sample call. Both go through EnsureSamples, which lets
 * one thread render while others wait. Length, rate and channel count are fixed before any
 * rendering.
 */
#include "platform/audio/AudioClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>

using nlohmann::json;

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxSeconds = 300;  // a content typo must not ask for gigabytes
// Samples one description may make, its tones and its mix added up: about 12 minutes of tones at 44.1 kHz.
constexpr double kMaxSynthesisWork = 1 << 25;
constexpr double kDefaultToneSeconds = 0.25;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
  double attack = 0.002, decay = 0, sustain = 1, release = 0.002;  // tiny ramps keep edges from clicking
};

// One sound to add to the mix, with times in seconds. `to` is the frequency a sweep ends on; when
// it is empty the pitch stays at `frequency`. Only noise may be rendered without a frequency; an
// instrument leaves it empty until a note fills it in.
struct Tone {
  Wave wave = Wave::Sine;
  std::optional<double> frequency, to;
  bool exponential = false;
  double start = 0, duration = kDefaultToneSeconds, volume = 1, duty = 0.5, pan = 0;
  Envelope envelope;
  std::uint32_t seed = 1;
};

// [[noreturn]] lets functions such as WaveNamed end on this call without returning a value.
[[noreturn]] void Fail(const std::string& path, const std::string& message) {
  throw AudioDescriptionError(path.empty() ? message : path + ": " + message);
}

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Makes a misspelt field an error; otherwise it would be ignored and the default used without
// notice.
void OnlyKnown(const json& j, const std::string& path, std::initializer_list<const char*> known) {
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
    if (!ok) Fail(path, fmt::format("unknown field '{}'", key));
  }
}

double Number(const json& j, const std::string& path, double min, double max) {
  if (!j.is_number()) Fail(path, "expected a number");
  const double v = j.get<double>();
  // NaN compares false with both limits, so it needs the isfinite test. The limits themselves are
  // allowed.
  if (!std::isfinite(v) || v < min || v > max) Fail(path, fmt::format("{} is outside {}..{}", v, min, max));
  return v;
}

/// "A4" = 440 Hz; sharps with '#', flats with 'b'.
std::optional<double> NoteFrequency(std::string_view name) {
  // A letter and an octave digit are the least a name can have; this also makes name[1] readable
  // below.
  if (name.size() < 2) return std::nullopt;
  // Counted in semitones above C, because octave numbers change at C: B3 is followed by C4.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  // An accidental may cross the octave: Cb4 gives -1, which comes out as the same pitch as B3.
  if (name[i] == '#') ++semitone, ++i;
  else if (name[i] == 'b') --semitone, ++i;
  if (i >= name.size()) return std::nullopt;
  int octave = 0;
  const bool negative = name[i] == '-';
  if (negative) ++i;
  if (i >= name.size()) return std::nullopt;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    octave = octave * 10 + (name[i] - '0');
    // Stops a long run of digits before `octave` can overflow.
    if (octave > 10) return std::nullopt;
  }
  if (negative) octave = -octave;
  // MIDI numbering, in which A4 is 12 * (4 + 1) + 9 = 69 and so gives 440 Hz. C4 is 60, about
  // 261.6 Hz. Every 12 steps double the frequency.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Frequency(const json& j, const std::string& path, int sampleRate) {
  double f = 0;
  if (j.is_string()) {
    auto note = NoteFrequency(j.get<std::string>());
    if (!note) Fail(path, fmt::format("'{}' is not a note name (like A4, C#5, Eb3)", j.get<std::string>()));
    f = *note;
  } else {
    f = Number(j, path, 0, 1e9);
  }
  // Half the sample rate is the highest frequency samples can carry, 22050 Hz at 44100; a higher
  // tone would fold back to a lower pitch. Zero is refused, so in Render a frequency of 0 means
  // none was given.
  if (f <= 0 || f > sampleRate / 2.0) Fail(path, fmt::format("{} Hz is outside 0..{} Hz for this sample rate", f, sampleRate / 2));
  return f;
}

Wave WaveNamed(const json& j, const std::string& path) {
  if (j.is_string()) {
    const std::string w = j.get<std::string>();
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    Fail(path, fmt::format("unknown waveform '{}' (sine, square, saw, triangle, noise)", w));
  }
  Fail(path, "expected a waveform name");
}

/// Reads tone fields into `t`; `instrument` leaves out what each note sets itself.
void ReadTone(const json& j, const std::string& path, int sampleRate, bool instrument, Tone& t) {
  // Absent fields keep the value `t` came in with, so the defaults are those of the caller's Tone.
  // Unknown fields are not looked for here; callers run OnlyKnown first.
  if (!j.is_object()) Fail(path, "expected an object");
  if (j.contains("wave")) t.wave = WaveNamed(j["wave"], Join(path, "wave"));
  if (!instrument) {
    if (j.contains("frequency")) t.frequency = Frequency(j["frequency"], Join(path, "frequency"), sampleRate);
    if (j.contains("start")) t.start = Number(j["start"], Join(path, "start"), 0, kMaxSeconds);
    if (j.contains("duration")) t.duration = Number(j["duration"], Join(path, "duration"), 0, kMaxSeconds);
    if (j.contains("to")) t.to = Frequency(j["to"], Join(path, "to"), sampleRate);
  }
  if (j.contains("sweep")) {
    const json& s = j["sweep"];
    if (s == "linear") t.exponential = false;
    else if (s == "exponential") t.exponential = true;
    else Fail(Join(path, "sweep"), "expected \"linear\" or \"exponential\"");
  }
  if (j.contains("volume")) t.volume = Number(j["volume"], Join(path, "volume"), 0, 16);
  if (j.contains("duty")) t.duty = Number(j["duty"], Join(path, "duty"), 0.01, 0.99);
  if (j.contains("pan")) t.pan = Number(j["pan"], Join(path, "pan"), -1, 1);
  // The upper limit is the largest 32-bit value, so the cast cannot overflow.
  if (j.contains("seed")) t.seed = static_cast<std::uint32_t>(Number(j["seed"], Join(path, "seed"), 0, 4294967295.0));
  if (j.contains("envelope")) {
    const json& e = j["envelope"];
    const std::string ep = Join(path, "envelope");
    if (!e.is_object()) Fail(ep, "expected an object");
    OnlyKnown(e, ep, {"attack", "decay", "sustain", "release"});
    if (e.contains("attack")) t.envelope.attack = Number(e["attack"], Join(ep, "attack"), 0, kMaxSeconds);
    if (e.contains("decay")) t.envelope.decay = Number(e["decay"], Join(ep, "decay"), 0, kMaxSeconds);
    if (e.contains("sustain")) t.envelope.sustain = Number(e["sustain"], Join(ep, "sustain"), 0, 1);
    if (e.contains("release")) t.envelope.release = Number(e["release"], Join(ep, "release"), 0, kMaxSeconds);
  }
  if (t.wave != Wave::Noise && !t.frequency && !instrument) Fail(path, "a tone needs a frequency");
}

constexpr std::initializer_list<const char*> kToneFields = {"wave", "frequency", "to", "sweep", "start", "duration",
                                                            "volume", "duty", "pan", "envelope", "seed"};
constexpr std::initializer_list<const char*> kInstrumentFields = {"wave", "sweep", "volume", "duty", "pan",
                                                                  "envelope", "seed"};

double EnvelopeAt(const Envelope& e, double t, double duration) {
  double level;
  if (t < e.attack) level = t / e.attack;
  else if (t < e.attack + e.decay) level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
  else level = e.sustain;
  const double left = duration - t;
  // The release lies inside the duration and does not lengthen the tone. It scales whatever level
  // was reached: with a release of 0.2 and 0.1 s left, the level is halved. A release longer than
  // the tone lowers it from its first sample.
  if (e.release > 0 && left < e.release) level *= std::max(0.0, left / e.release);
  return level;
}

// Adds one tone to what is already in `mix`, so overlapping tones sum. A tone that runs past
// totalFrames is cut there.
void Render(const Tone& t, int sampleRate, int channels, std::vector<double>& mix, int totalFrames) {
  const int first = static_cast<int>(std::lround(t.start * sampleRate));
  const int count = static_cast<int>(std::lround(t.duration * sampleRate));
  const double f0 = t.frequency.value_or(0), f1 = t.to.value_or(f0);
  // Panning only turns down the far side: 0 leaves both at full volume, 0.5 gives left 0.5 and
  // right 1, and -1 silences the right. Mono ignores it.
  const double left = channels == 2 ? std::min(1.0, 1.0 - t.pan) : 1.0;
  const double right = channels == 2 ? std::min(1.0, 1.0 + t.pan) : 1.0;
  // The generator starts from the tone's own seed, so rendering the same description again repeats
  // the same noise. Seeds 0 and 1 sound alike.
  std::minstd_rand noise(t.seed == 0 ? 1 : t.seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  // `phase` counts cycles and grows sample by sample. Working it out from time and the current
  // frequency instead would make the wave jump during a sweep.
  double phase = 0, held = uniform(noise);
  for (int i = 0; i < count && first + i < totalFrames; ++i) {
    const double time = static_cast<double>(i) / sampleRate;
    // Dividing by count - 1 puts the last sample exactly on the end frequency; a tone of one
    // sample would divide by zero.
    const double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    // Halfway from 220 to 880 Hz an exponential sweep is at 440, a linear one at 550. Without a
    // start frequency the ratio cannot be formed, so the linear formula is used.
    const double f = t.exponential && f0 > 0 ? f0 * std::pow(f1 / f0, progress) : f0 + (f1 - f0) * progress;
    double v = 0;
    const double p = phase - std::floor(phase);
    switch (t.wave) {
      case Wave::Sine: v = std::sin(kTwoPi * p); break;
      // `duty` is the share of the cycle spent high: 0.25 gives a quarter high and the rest low.
      case Wave::Square: v = p < t.duty ? 1.0 : -1.0; break;
      case Wave::Saw: v = 2.0 * p - 1.0; break;
      // Runs from -1 at the start of the cycle to 1 in the middle and back.
      case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(p - 0.5); break;
      case Wave::Noise:
        // A new random value is drawn when the phase is about to pass a whole number, so a
        // frequency sets how long each value is held: about 100 samples for 441 Hz at 44100.
        // Without a frequency every sample is new.
        if (f <= 0 || phase + f / sampleRate >= std::floor(phase) + 1.0) held = uniform(noise);
        v = held;
        break;
    }
    phase += f / sampleRate;
    v *= t.volume * EnvelopeAt(t.envelope, time, t.duration);
    // Channels are interleaved: in stereo, frame 10 sits at 20 and 21.
    const std::size_t at = static_cast<std::size_t>(first + i) * channels;
    if (at + channels > mix.size()) break;
    mix[at] += v * left;
    if (channels == 2) mix[at + 1] += v * right;
  }
}

// `end` is kept apart from the notes because a closing rest makes the sequence longer than its
// last note.
struct Sequence {
  std::vector<Tone> notes;
  double end = 0;
};

Sequence ReadSequence(const json& j, const std::string& path, int sampleRate) {
  if (!j.is_object()) Fail(path, "expected an object");
  OnlyKnown(j, path, {"tempo", "start", "tone", "notes"});
  const double tempo = j.contains("tempo") ? Number(j["tempo"], Join(path, "tempo"), 1, 1000) : 120.0;
  // Seconds per beat: 0.5 at the default tempo of 120, so "A4 2" lasts 1 s.
  const double beat = 60.0 / tempo;
  double at = j.contains("start") ? Number(j["start"], Join(path, "start"), 0, kMaxSeconds) : 0.0;
  Tone instrument;
  if (j.contains("tone")) {
    OnlyKnown(j["tone"], Join(path, "tone"), kInstrumentFields);
    ReadTone(j["tone"], Join(path, "tone"), sampleRate, true, instrument);
  }
  if (!j.contains("notes") || !j["notes"].is_array()) Fail(Join(path, "notes"), "expected a list of notes");
  Sequence seq;
  const json& notes = j["notes"];
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string np = fmt::format("{}.notes[{}]", path, i);
    const json& n = notes[i];
    std::string pitch;
    double beats = 1, volume = 1;
    if (n.is_string()) {
      const std::string text = n.get<std::string>();
      const auto space = text.find(' ');
      // With no space in the text, substr takes all of it and the note keeps its one beat.
      pitch = text.substr(0, space);
      if (space != std::string::npos) {
        try {
          std::size_t used = 0;
          beats = std::stod(text.substr(space + 1), &used);
          // stod stops at the first character it cannot use, so "A4 2x" is caught here, while
          // spaces at the end pass. The throw goes to the catch below, which gives every bad
          // number the same message.
          if (text.find_first_not_of(' ', space + 1 + used) != std::string::npos) throw std::invalid_argument("");
        } catch (const std::exception&) {
          Fail(np, fmt::format("'{}' is not \"PITCH BEATS\"", text));
        }
      }
    } else if (n.is_object()) {
      OnlyKnown(n, np, {"note", "beats", "volume"});
      if (!n.contains("note") || !n["note"].is_string()) Fail(Join(np, "note"), "expected a note name or \"-\"");
      pitch = n["note"].get<std::string>();
      if (n.contains("beats")) beats = Number(n["beats"], Join(np, "beats"), 0, 1e6);
      if (n.contains("volume")) volume = Number(n["volume"], Join(np, "volume"), 0, 16);
    } else {
      Fail(np, "expected \"PITCH BEATS\" or an object");
    }
    // Written as a negated test so that NaN, which stod can return, is refused too. It also
    // catches the 0 that the object form's range lets through.
    if (!(beats > 0) || !std::isfinite(beats)) Fail(np, "a note lasts more than 0 beats");
    const double seconds = beats * beat;
    // A rest adds no tone but still moves `at` forward below.
    if (pitch != "-") {
      Tone t = instrument;
      // A noise instrument does not read the pitch, so any text but "-" sounds the same.
      if (t.wave != Wave::Noise) {
        auto f = NoteFrequency(pitch);
        if (!f) Fail(np, fmt::format("'{}' is not a note name (like A4, C#5, Eb3) or \"-\"", pitch));
        if (*f > sampleRate / 2.0) Fail(np, fmt::format("'{}' is above the sample rate's limit", pitch));
        t.frequency = *f;
      }
      t.start = at;
      t.duration = seconds;
      t.volume *= volume;
      seq.notes.push_back(t);
    }
    at += seconds;
    // Checked after each note, which keeps `at` small enough for Render's frame numbers: 300 s at
    // 96000 Hz is 28,800,000 and fits an int.
    if (at > kMaxSeconds) Fail(np, fmt::format("the sequence runs past {} s", kMaxSeconds));
  }
  seq.end = at;
  return seq;
}
}  // namespace

// Kept behind a pointer because a once_flag, a mutex and an atomic cannot be moved, while a clip
// can. workerMutex guards `worker` alone; the rendering is guarded by `once`.
struct AudioClip::Deferred {
  std::function<std::vector<float>()> render;
  std::once_flag once;
  std::atomic<bool> ready{false};
  std::mutex workerMutex;
  std::future<void> worker;
};

// frames_ is worked out from the clamped channels_, so channels_ has to be initialised before it.
// An incomplete last frame is dropped: 5 stereo samples make 2 frames, and the resize leaves 4
// samples.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples, Format format)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(std::clamp(channels, 1, 2)),
      frames_(static_cast<int>(samples.size() / static_cast<std::size_t>(channels_))),
      format_(format) {
  samples.resize(static_cast<std::size_t>(frames_) * channels_);
  Store(std::move(samples));
}

// Only keeps `render` for later. `frames` must be given now because the length is fixed before any
// sample exists.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames, Format format,
                     std::function<std::vector<float>()> render)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(std::clamp(channels, 1, 2)),
      frames_(std::max(0, frames)),
      format_(format),
      deferred_(std::make_unique<Deferred>()) {
  deferred_->render = std::move(render);
}

AudioClip::AudioClip(AudioClip&&) noexcept = default;

AudioClip::~AudioClip() {
  if (!deferred_) return;
  // The worker uses this object, so it has to finish before the members go. It never takes
  // workerMutex, so waiting with the lock held cannot block it.
  std::lock_guard lock(deferred_->workerMutex);
  if (deferred_->worker.valid()) deferred_->worker.wait();
}

void AudioClip::Store(std::vector<float> samples) const {
  // Pads with silence or cuts, so the sample count agrees with frames_ whatever `render` returned;
  // the range check in Sample relies on that.
  samples.resize(static_cast<std::size_t>(frames_) * channels_, 0.0f);
  if (format_ == Format::Float32) {
    float_ = std::move(samples);
  } else {
    int16_.reserve(samples.size());
    for (float v : samples) {
      // Clamping first keeps the cast in range. 1.0 becomes 32767 and -1.0 becomes -32767, so
      // dividing by 32767 in Sample gives both back exactly.
      int16_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    }
  }
}

void AudioClip::EnsureSamples() const {
  if (!deferred_) return;
  // A thread that arrives during rendering waits here until the samples are stored. If rendering
  // throws, the flag stays unset and a later call tries again.
  std::call_once(deferred_->once, [this] {
    Store(deferred_->render());
    // Drops the function and the tones it captured, which are not needed again.
    deferred_->render = nullptr;
    // Set last, so isReady is true only once the samples are in place.
    deferred_->ready = true;
  });
}

bool AudioClip::isReady() const {
  return !deferred_ || deferred_->ready;
}

void AudioClip::PrepareInBackground() const {
  if (!deferred_) return;
  std::lock_guard lock(deferred_->workerMutex);
  // Starts at most one worker, and none when the samples already exist.
  if (deferred_->worker.valid() || deferred_->ready) return;
  deferred_->worker = std::async(std::launch::async, [this] { EnsureSamples(); });
}

float AudioClip::Sample(int frame, int channel) const {
  // May render the whole clip on the calling thread, or wait for the worker, if the samples are
  // not ready yet.
  EnsureSamples();
  if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  const std::size_t i = static_cast<std::size_t>(frame) * channels_ + channel;
  return format_ == Format::Float32 ? float_[i] : static_cast<float>(int16_[i]) / 32767.0f;
}

AudioClip AudioClip::Synthesise(const json& d, std::string name) {
  if (!d.is_object()) Fail("", "a sound description is a JSON object");
  // "wave" at the top level picks the one-tone form; "tones" and sequences are then unknown
  // fields.
  const bool single = d.contains("wave");
  if (single) {
    OnlyKnown(d, "", {"sampleRate", "channels", "format", "volume", "duration", "wave", "frequency", "to", "sweep",
                      "start", "duty", "pan", "envelope", "seed"});
  } else {
    OnlyKnown(d, "", {"sampleRate", "channels", "format", "volume", "duration", "tones", "sequence", "sequences"});
  }
  const int rate = d.contains("sampleRate") ? static_cast<int>(Number(d["sampleRate"], "sampleRate", 8000, 96000)) : 44100;
  int channels = 1;
  if (d.contains("channels")) {
    const double c = Number(d["channels"], "channels", 1, 2);
    // The range check above still lets 1.5 through.
    if (c != 1 && c != 2) Fail("channels", "expected 1 or 2");
    channels = static_cast<int>(c);
  }
  Format format = Format::Float32;
  if (d.contains("format")) {
    if (d["format"] == "int16") format = Format::Int16;
    else if (d["format"] != "float") Fail("format", "expected \"float\" or \"int16\"");
  }
  const double master = d.contains("volume") ? Number(d["volume"], "volume", 0, 16) : 1.0;

  std::vector<Tone> tones;
  double end = 0;
  if (single) {
    Tone t;
    json tone = d;
    // These fields belong to the clip. If "volume" stayed, ReadTone would apply it to the tone and
    // `master` would apply it again, so 0.5 would come out as 0.25.
    for (const char* clipField : {"sampleRate", "channels", "format", "volume", "duration"}) tone.erase(clipField);
    ReadTone(tone, "", rate, false, t);
    // In the one-tone form "duration" is both the clip's length and the tone's.
    if (d.contains("duration")) t.duration = Number(d["duration"], "duration", 0, kMaxSeconds);
    tones.push_back(t);
  } else {
    if (d.contains("tones")) {
      if (!d["tones"].is_array()) Fail("tones", "expected a list of tones");
      for (std::size_t i = 0; i < d["tones"].size(); ++i) {
        const std::string path = fmt::format("tones[{}]", i);
        OnlyKnown(d["tones"][i], path, kToneFields);
        Tone t;
        ReadTone(d["tones"][i], path, rate, false, t);
        tones.push_back(t);
      }
    }
    std::vector<std::pair<const json*, std::string>> sequences;
    if (d.contains("sequence")) sequences.emplace_back(&d["sequence"], "sequence");
    if (d.contains("sequences")) {
      if (!d["sequences"].is_array()) Fail("sequences", "expected a list of sequences");
      for (std::size_t i = 0; i < d["sequences"].size(); ++i) {
        sequences.emplace_back(&d["sequences"][i], fmt::format("sequences[{}]", i));
      }
    }
    // Sequences do not follow one another: each counts from its own "start", so they can play
    // together.
    for (const auto& [sj, path] : sequences) {
      Sequence s = ReadSequence(*sj, path, rate);
      end = std::max(end, s.end);
      tones.insert(tones.end(), s.notes.begin(), s.notes.end());
    }
    // A sequence made only of rests passes, because its end is above 0, and gives a silent clip.
    if (tones.empty() && end == 0) Fail("", "a sound needs \"wave\", \"tones\" or a sequence");
  }
  for (const Tone& t : tones) end = std::max(end, t.start + t.duration);
  // An explicit duration replaces the computed end: a shorter one cuts the tones, a longer one
  // adds silence.
  if (d.contains("duration") && !single) end = Number(d["duration"], "duration", 0, kMaxSeconds);
  if (end > kMaxSeconds) Fail("", fmt::format("the sound runs past {} s", kMaxSeconds));

  const int frames = static_cast<int>(std::lround(end * rate));
  // Refused before any of it is made: overlapping long tones multiply the work and the load stalls.
  double work = static_cast<double>(frames) * channels;
  for (const Tone& t : tones) {
    const double first = std::round(t.start * rate);
    // Counts only the samples that fall inside the clip, and none for a tone that starts after its
    // end. For example, 300 s of stereo at 44100 Hz is 26,460,000 for the mix, and one tone of
    // full length adds 13,230,000, which together exceed the limit of 33,554,432.
    work += std::clamp(std::min(std::round(t.duration * rate), frames - first), 0.0, static_cast<double>(frames));
  }
  if (work > kMaxSynthesisWork) {
    Fail("", fmt::format("more tone time than a sound may ask for ({:.0f} samples to make, at most {})", work,
                         kMaxSynthesisWork));
  }
  // Everything is captured by value, because this runs after Synthesise has returned, possibly on
  // another thread, when the JSON may be gone.
  auto render = [tones = std::move(tones), rate, channels, frames, master] {
    std::vector<double> mix(static_cast<std::size_t>(frames) * channels, 0.0);
    for (const Tone& t : tones) Render(t, rate, channels, mix, frames);
    std::vector<float> samples(mix.size());
    // The master volume is applied before clamping, so two full tones that sum to 2.0 still fit at
    // a volume of 0.5.
    for (std::size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<float>(std::clamp(mix[i] * master, -1.0, 1.0));
    return samples;
  };
  return AudioClip(std::move(name), rate, channels, frames, format, std::move(render));
}
