// Music is synthesised from note descriptions. What the first scene with music pays: reading the eight
// shipped loops (their samples are made only when a track is first played on a real device) and making
// the one track that starts. Goal: at most 50 ms for the two together; making all eight loops is shown for
// comparison (it is what an eager start-up would pay).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Assets.h"

namespace {
const std::vector<std::string> kTracks = {"music-menu-calm",  "music-menu-dusk",      "music-base-laboratory",
                                          "music-base-sewerage", "music-base-library", "music-base-cyber",
                                          "music-boss-rage",  "music-boss-storm"};

std::vector<Json> Descriptions() {
  std::vector<Json> out;
  for (const auto& name : kTracks) out.push_back(Assets::ReadJson(std::string(BRIMVAULT_CONTENT_DIR "/sounds/") + name + ".json"));
  return out;
}

void BM_ReadEightLoops(benchmark::State& state) {
  const auto descriptions = Descriptions();
  for (auto _ : state) {
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
      benchmark::DoNotOptimize(AudioClip::Synthesise(descriptions[i], kTracks[i]).length());
    }
  }
}
BENCHMARK(BM_ReadEightLoops)->Unit(benchmark::kMillisecond);

void BM_MakeTheLongestLoop(benchmark::State& state) {
  const auto descriptions = Descriptions();
  for (auto _ : state) {
    // The laboratory loop is the longest, 15 s.
    AudioClip clip = AudioClip::Synthesise(descriptions[2], kTracks[2]);
    benchmark::DoNotOptimize(clip.floatData().data());
  }
}
BENCHMARK(BM_MakeTheLongestLoop)->Unit(benchmark::kMillisecond);

void BM_MakeAllEightLoops(benchmark::State& state) {
  const auto descriptions = Descriptions();
  for (auto _ : state) {
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
      AudioClip clip = AudioClip::Synthesise(descriptions[i], kTracks[i]);
      benchmark::DoNotOptimize(clip.floatData().data());
    }
  }
}
BENCHMARK(BM_MakeAllEightLoops)->Unit(benchmark::kMillisecond);
}  // namespace
