#pragma once
// The mixer. It keeps every sounding voice (what a source's Play started, and its one-shots), moves
// their play positions on by each frame's unscaled time (frame step 2), ends non-looping voices at their
// clip's end and wraps looping ones. With an audio device the same voices also play on SDL_mixer
// channels at their effective gain, refreshed at the end of every frame; without one (headless runs,
// machines with no sound card) nothing is heard and everything else behaves the same. A long clip whose
// samples are not made yet is made on a worker thread and joins the device once ready, at the position its
// voice has reached by then, so starting a music loop never holds up a frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

class AudioSource;

/// What a mixer with a device does besides the bookkeeping.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, double from, bool loop, float gain) = 0;
  virtual void Stop(std::uint64_t voice) = 0;
  virtual void SetPaused(std::uint64_t voice, bool paused) = 0;
  virtual void SetGain(std::uint64_t voice, float gain) = 0;
  /// A looping voice came round to its start.
  virtual void Wrapped(std::uint64_t voice) = 0;
};

class AudioSubsystem : public Subsystem {
 public:
  enum class Output { Silent, Device };

  /// Output::Device opens the default audio device; failing that logs one info line and stays silent.
  explicit AudioSubsystem(Output output = Output::Silent);
  ~AudioSubsystem() override;

  /// The runtime's mixer, or nullptr.
  static AudioSubsystem* Find();
  bool hasDevice() const { return output_ != nullptr; }

  struct Voice {
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float time = 0;  // seconds into the clip
    float gain = 0;  // what is heard: source volume x one-shot scale x positional fade
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
  };
  /// The voices sounding now, oldest first.
  std::vector<Voice> activeVoices() const;

  void BeforeFrame() override;
  void EndFrame() override;

  // ---- for AudioSource ----
  void Play(AudioSource& source, double from);
  void PlayOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
  void Stop(AudioSource& source);
  void SetPaused(AudioSource& source, bool paused);
  void Seek(AudioSource& source, double to);
  bool IsPlaying(const AudioSource& source) const;
  /// The position of what Play started, when it still sounds.
  bool MainPosition(const AudioSource& source, double& position) const;

 private:
  struct Entry {
    std::uint64_t id;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    double position;
    float scale;
    bool oneShot;
    bool paused = false;
    float sentGain = -1;
    bool awaitingSamples = false;  // on the device once its clip's samples are made
  };
  /// Starts the voice on the device, or leaves it waiting for its samples.
  void StartOutput(Entry& e, bool loop, float gain);
  bool Alive(const Entry& e) const;
  bool Loops(const Entry& e) const;
  void Remove(std::size_t index);
  const Entry* MainEntry(const AudioSource& source) const;

  std::vector<Entry> voices_;
  std::uint64_t nextId_ = 1;
  std::unique_ptr<AudioOutput> output_;
};
