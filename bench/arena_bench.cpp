// The enemy arena with three of each kind fighting the hero for 10 s of game time, headless, on the
// shipped scene and templates (its one chest stays one): the hero circles the room and fires, the enemies
// chase, shoot, charge, revive. Goals: a mean frame of at most 300 µs and a worst frame of at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/hero/Control.h"
#include "dungeon/Room.h"
#include "enemies/ChestDestroyable.h"
#include "enemies/Enemy.h"
#include "enemies/arena/EnemyArena.h"
#include "dungeon/RoomObj.h"
#include "platform/ads/AdsSubsystem.h"
#include "platform/analytics/Analytics.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"

namespace {
constexpr float kFrame = 0.02f;
constexpr int kFrames = 500;  // 10 s

struct Arena {
  Engine engine;
  std::optional<ContentLoader> content;

  Arena() {
    Log::SetEcho(false);
    Prefs::OpenInMemory();
    Random::InitState(1);
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    engine = EngineBuilder()
                 .Http(std::make_unique<FakeHttpTransport>())
                 .Ads(std::make_unique<FakeAds>())
                 .Analytics(std::make_unique<RecordingAnalytics>())
                 .Build();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*engine.runtime);
    engine.runtime->RequestSceneLoad("05 Enemies");
    engine.runtime->Frame(kFrame);
    // Two more of each kind the scene places, spread along the room's short sides.
    Room* room = engine.runtime->FindObjectOfType<Room>();
    std::vector<std::pair<std::string, Vector3>> extra;
    int i = 0;
    for (Enemy* e : room->gameObject().GetComponentsInChildren<Enemy>()) {
      if (dynamic_cast<ChestDestroyable*>(e)) continue;  // the chest stays one: it does not fight
      const std::string kind = e->gameObject().name;
      std::string templateName = "enemy-" + Lower(kind) + "-normal";
      for (int copy = 0; copy < 2; ++copy, ++i) {
        const float x = -6.5f + static_cast<float>(i % 7) * 2.1f;
        extra.emplace_back(templateName, Vector3(x, 0, copy == 0 ? 5.0f : -1.5f - 0.4f * static_cast<float>(i % 3)));
      }
    }
    for (const auto& [name, at] : extra) {
      GameObject* go = Instantiate(*content->Template(name), at, Quaternion::identity());
      go->transform().SetParent(&room->transform(), true);
      for (RoomObj* placed : go->GetComponentsInChildren<RoomObj>(true)) placed->activate();
    }
    if (auto* referee = engine.runtime->FindObjectOfType<EnemyArena>()) referee->traceStates = false;
    if (Control* hero = Control::instance.Get()) hero->godMode = true;  // it fights the whole 10 s
    std::string script;
    for (int f = 5; f < kFrames; f += 15) script += "frame " + std::to_string(f) + " press A\n";
    const char* legs[] = {"Horizontal 1", "Vertical 1", "Horizontal -1", "Vertical -1"};
    for (int leg = 0; leg * 60 < kFrames; ++leg) {
      script += "frame " + std::to_string(leg * 60 + 1) + "-" + std::to_string(leg * 60 + 50) + " axis " + legs[leg % 4] + "\n";
    }
    engine.input->SetScript(ScriptedInput::FromString(script));
  }
  ~Arena() {
    engine = Engine{};
    content.reset();
    Prefs::Close();
    Log::SetEcho(true);
  }
  static std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  }
};
}  // namespace

static void BM_ArenaTenSecondsThreeOfEachKind(benchmark::State& state) {
  double total = 0, worst = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<Arena> arena;
    arena.emplace();
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      arena->engine.runtime->Frame(kFrame);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      total += us;
      worst = std::max(worst, us);
      ++frames;
    }
    state.PauseTiming();
    arena.reset();
    state.ResumeTiming();
  }
  state.counters["mean_frame_us"] = total / frames;
  state.counters["worst_frame_us"] = worst;
}
BENCHMARK(BM_ArenaTenSecondsThreeOfEachKind)->Unit(benchmark::kMillisecond)->Iterations(3);
