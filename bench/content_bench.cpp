// Loading the content the game ships, and refusing content that asks for too much.
//   BM_ShippedSoundsAndPictures   every sound synthesised and every picture drawn, once (goal: 50 ms in all)
//   BM_RefuseOversized/...        a runaway description read and refused (goal: under 10 ms each)
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/JsonText.h"
#include "platform/render/ShapeRasteriser.h"

namespace {
namespace fs = std::filesystem;

std::vector<nlohmann::json> ReadFolder(const std::string& folder) {
  std::vector<nlohmann::json> out;
  for (const auto& e : fs::directory_iterator(fs::path(BRIMVAULT_CONTENT_DIR) / folder)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    out.push_back(ParseContentJson(text.str(), e.path().string()));
  }
  return out;
}

// Sounds are read (and checked) at load and made when first played: range 0 loads, range 1 also makes
// every sound's samples.
void BM_ShippedSoundsAndPictures(benchmark::State& state) {
  const bool make = state.range(0) == 1;
  const auto sounds = ReadFolder("sounds");
  auto sprites = ReadFolder("sprites");
  // A sheet's frames are pictures of the sheet's size.
  for (const auto& sheet : ReadFolder("sheets")) {
    for (nlohmann::json frame : sheet["frames"]) {
      if (!frame.contains("size")) frame["size"] = sheet["size"];
      sprites.push_back(frame);
    }
  }
  for (auto _ : state) {
    for (const auto& s : sounds) {
      const AudioClip clip = AudioClip::Synthesise(s);
      if (make) benchmark::DoNotOptimize(clip.Sample(0, 0));
    }
    for (const auto& s : sprites) benchmark::DoNotOptimize(RasteriseShape(s).rgba.data());
  }
  state.counters["sounds"] = static_cast<double>(sounds.size());
  state.counters["pictures"] = static_cast<double>(sprites.size());
  state.SetLabel(make ? "loaded, samples made" : "loaded");
}
BENCHMARK(BM_ShippedSoundsAndPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string ListOf(int count, const std::string& item) {
  std::string list = "[";
  for (int i = 0; i < count; ++i) list += (i ? "," : "") + item;
  return list + "]";
}

const std::string& Oversized(int which) {
  static const std::string tones = R"({"tones": )" + ListOf(20, R"({"wave": "sine", "frequency": 440, "duration": 300})") + "}";
  static const std::string layers = R"({"size": [4096, 4096], "layers": )" + ListOf(50, R"({"shape": "rect"})") + "}";
  static const std::string points = R"({"size": [4096, 4096], "shape": "polygon", "points": )" +
                                    ListOf(5000, "[0.5, 0.25]") + "}";
  return which == 0 ? tones : which == 1 ? layers : points;
}

void BM_RefuseOversized(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::string& text = Oversized(which);
  for (auto _ : state) {
    try {
      const nlohmann::json d = ParseContentJson(text, "oversized.json");
      if (which == 0) AudioClip::Synthesise(d);
      else RasteriseShape(d);
      state.SkipWithError("not refused");
      break;
    } catch (const std::exception&) {
    }
  }
  state.SetLabel(which == 0 ? "20 tones x 300 s" : which == 1 ? "50 layers of 4096x4096" : "5,000 points");
}
BENCHMARK(BM_RefuseOversized)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A 200-point polygon over a whole 4096x4096 picture: the fill is linear in its points.
void BM_LargePolygon(benchmark::State& state) {
  std::string points;
  for (int i = 0; i < 200; ++i) {
    const double a = i * 6.283185307179586 / 200, r = i % 2 ? 0.5 : 0.3;
    points += (i ? "," : "") + ("[" + std::to_string(0.5 + r * std::cos(a)) + "," + std::to_string(0.5 + r * std::sin(a)) + "]");
  }
  const auto d = nlohmann::json::parse(R"({"size": [4096, 4096], "shape": "polygon", "points": [)" + points + "]}");
  for (auto _ : state) benchmark::DoNotOptimize(RasteriseShape(d).rgba.data());
}
BENCHMARK(BM_LargePolygon)->Unit(benchmark::kMillisecond);
}  // namespace
