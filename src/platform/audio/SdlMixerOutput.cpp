/*
 * Plays voices on a fixed set of SDL_mixer channels, with one slot per channel and the voice id as
 * the handle for later calls. Start claims an empty slot and passes it to PlayOn, which asks
 * Convert for the clip's samples in the device format and points a mixer chunk into them. The
 * cache owns those samples and the chunk does not, so a slot holds its clip while the chunk is in
 * use. A slot stays taken after its sound runs out, until Stop clears it.
 */
#include "platform/audio/SdlMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {
constexpr int kChannels = 32;

int MixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlMixerOutput : public AudioOutput {
 public:
  SdlMixerOutput(int frequency, Uint16 format, int channels)
      : frequency_(frequency), format_(format), channels_(channels), slots_(kChannels) {
    Mix_AllocateChannels(kChannels);
  }

  ~SdlMixerOutput() override {
    // Playback halts before the chunks are freed, because the mixer reads them while a channel
    // plays.
    Mix_HaltChannel(-1);
    for (Slot& s : slots_) {
      if (s.chunk) Mix_FreeChunk(s.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, double from, bool loop, float gain) override {
    Stop(voice);
    const int channel = FreeChannel();
    if (channel < 0) {
      if (!warnedFull_) Log::Warning("More than {} sounds at once: the newest are not heard", kChannels);
      warnedFull_ = true;
      return;
    }
    Slot& slot = slots_[channel];
    slot.voice = voice;
    slot.clip = clip;
    // A failed start empties the slot again, so the channel is not lost and the clip is let go.
    if (!PlayOn(channel, from, loop, gain)) slot = Slot();
  }

  void Stop(std::uint64_t voice) override {
    if (const int channel = ChannelOf(voice); channel >= 0) {
      Mix_HaltChannel(channel);
      if (slots_[channel].chunk) Mix_FreeChunk(slots_[channel].chunk);
      slots_[channel] = Slot();
    }
  }

  void SetPaused(std::uint64_t voice, bool paused) override {
    if (const int channel = ChannelOf(voice); channel >= 0) {
      if (paused) Mix_Pause(channel);
      else Mix_Resume(channel);
    }
  }

  void SetGain(std::uint64_t voice, float gain) override {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(gain));
  }

  void Wrapped(std::uint64_t voice) override {
    const int channel = ChannelOf(voice);
    if (channel < 0 || slots_[channel].wholeLoop) return;
    // It started past the beginning or without looping: loop the whole clip from here on.
    Mix_HaltChannel(channel);
    // The halted channel still knows its volume, so the gain survives the restart: 64 / 128 is
    // 0.5, which PlayOn turns back into 64.
    const int volume = Mix_Volume(channel, -1);
    PlayOn(channel, 0, true, static_cast<float>(volume) / MIX_MAX_VOLUME);
  }

 private:
  struct Slot {
    std::uint64_t voice = 0;
    std::shared_ptr<const AudioClip> clip;  // keeps the converted buffer's key alive while it plays
    Mix_Chunk* chunk = nullptr;
    bool wholeLoop = false;
  };
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> bytes;
  };

  // Expects the slot's clip to be set and the channel to be stopped, since the previous chunk is
  // freed first. After false the slot has no chunk, but it still carries its voice.
  bool PlayOn(int channel, double from, bool loop, float gain) {
    Slot& slot = slots_[channel];
    if (slot.chunk) {
      Mix_FreeChunk(slot.chunk);
      slot.chunk = nullptr;
    }
    const Converted* pcm = Convert(slot.clip);
    if (!pcm) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    // Rounding to a whole frame before multiplying keeps the channels in step: 0.5 s at 44100 Hz
    // in 16-bit stereo is frame 22050 of 4 bytes each, so offset 88200.
    const std::size_t offset = static_cast<std::size_t>(std::llround(from * frequency_)) * frameBytes;
    if (offset >= pcm->bytes.size()) return false;
    Uint8* start = const_cast<Uint8*>(pcm->bytes.data()) + offset;
    slot.chunk = Mix_QuickLoad_RAW(start, static_cast<Uint32>(pcm->bytes.size() - offset));
    if (!slot.chunk) return false;
    // The mixer repeats a chunk from the chunk's own start, so one that begins midway must not
    // loop: it plays to the end once, and Wrapped then starts the whole clip.
    slot.wholeLoop = loop && offset == 0;
    Mix_Volume(channel, MixerVolume(gain));
    if (Mix_PlayChannel(channel, slot.chunk, slot.wholeLoop ? -1 : 0) < 0) {
      Mix_FreeChunk(slot.chunk);
      slot.chunk = nullptr;
      return false;
    }
    return true;
  }

  const Converted* Convert(const std::shared_ptr<const AudioClip>& clip) {
    // The key is a bare address that a new clip can reuse, so entries of dead clips go before the
    // lookup; otherwise the new clip could get the old one's sound.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });
    if (auto it = cache_.find(clip.get()); it != cache_.end()) return &it->second;
    const bool isFloat = clip->format() == AudioClip::Format::Float32;
    const Uint8* data = isFloat ? reinterpret_cast<const Uint8*>(clip->floatData().data())
                                : reinterpret_cast<const Uint8*>(clip->int16Data().data());
    const std::size_t length = isFloat ? clip->floatData().size() * sizeof(float)
                                       : clip->int16Data().size() * sizeof(std::int16_t);
    if (length == 0 || length > static_cast<std::size_t>(INT32_MAX / 16)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, static_cast<Uint8>(clip->channels()),
                          clip->frequency(), format_, static_cast<Uint8>(channels_), frequency_) < 0) {
      Log::Error("Sound '{}' cannot be converted for the audio device: {}", clip->name(), SDL_GetError());
      return nullptr;
    }
    Converted out;
    out.clip = clip;
    out.bytes.resize(length * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(out.bytes.data(), data, length);
    if (cvt.needed) {
      cvt.buf = out.bytes.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Sound '{}' cannot be converted for the audio device: {}", clip->name(), SDL_GetError());
        return nullptr;
      }
      out.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
      out.bytes.resize(length);
    }
    // A map keeps its elements in place as others come and go, so this pointer and the chunks made
    // from the bytes stay good until this entry is erased.
    return &cache_.emplace(clip.get(), std::move(out)).first->second;
  }

  int FreeChannel() const {
    for (int c = 0; c < kChannels; ++c) {
      if (slots_[c].voice == 0) return c;
    }
    return -1;
  }

  int ChannelOf(std::uint64_t voice) const {
    for (int c = 0; c < kChannels; ++c) {
      if (slots_[c].voice == voice) return c;
    }
    return -1;
  }

  int frequency_;
  Uint16 format_;
  int channels_;
  std::vector<Slot> slots_;
  std::map<const AudioClip*, Converted> cache_;
  bool warnedFull_ = false;
};
}  // namespace

namespace {
/// Sends stderr to /dev/null while it lives: the sound system's libraries print their own lines there
/// when no device can be opened, and the game's log says it once, in its own words.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Text buffered meanwhile is flushed while stderr still points at /dev/null, so it does not
    // turn up after the restore.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

std::unique_ptr<AudioOutput> OpenSdlMixerOutput() {
  std::string failure;
  {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      failure = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!failure.empty()) {
    Log::Info("No audio device ({}); sounds are silent", failure);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with another rate or channel count than was asked for, so clips are
  // converted to what it reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::make_unique<SdlMixerOutput>(frequency, format, channels);
}
