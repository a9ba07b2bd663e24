// Leaving a floor by "save and resume": from the button press (the save, the scene change to "game")
// to the end of the next floor's generation, 12 rooms, headless, on the shipped content, 1/60 s a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/exits/ExitRoom.h"
#include "dungeon/LevelGenerator.h"
#include "interface/GameplayCanvas.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/ads/AdsSubsystem.h"
#include "platform/analytics/Analytics.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/physics/LayerMask.h"
#include "platform/services/Clock.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "progression/Bank.h"
#include "progression/LevelConfigMan.h"
#include "progression/LevelScrObj.h"

namespace {

using Wall = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

// Each iteration builds a fresh engine, brings it to the win popup at the exit of floor 1 and
// times only the button press and the frames after it. Set-up and teardown sit between PauseTiming
// and ResumeTiming, so they stay out of the figure.
void BM_SaveAndResumeToTheNextFloor(benchmark::State& state) {
  Log::SetEcho(false);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  double total = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Prefs::OpenInMemory();
    Clock::SetFake(1772366400);
    Engine engine = EngineBuilder()
                        .Http(std::make_unique<FakeHttpTransport>())
                        .Ads(std::make_unique<FakeAds>())
                        .Analytics(std::make_unique<RecordingAnalytics>())
                        .Build();
    Runtime& runtime = *engine.runtime;
    ContentLoader content(BRIMVAULT_CONTENT_DIR);
    content.Install(runtime);
    Random::InitState(7);
    runtime.RequestSceneLoad("exit-range");
    // RequestSceneLoad only asks for the scene; these frames carry the load out, and
    // LevelConfigMan::instance is read after them.
    for (int i = 0; i < 3; ++i) runtime.Frame(kFrame);
    LevelConfigMan& levels = *LevelConfigMan::instance;
    // A copy, so that the floors set below don't change the shared asset.
    auto level = std::make_shared<LevelScrObj>(*Assets::Get<LevelScrObj>("laboratory"));
    level->levelFloors = {{10, {}}, {10, {}}, {10, {}}};  // 10 rooms besides the start and the exit
    levels.levels.front().config = level;
    levels.ChooseSetting(LevelSetting::laboratory, false);
    // With three floors listed, floor 1 has another after it whether the count starts at 0 or at
    // 1.
    levels.setLevelFloor(1);
    TarrowickGD::Bank::AddMainCurrencySession(100);
    FindObjectOfType<ExitRoom>()->Activate();
    for (int i = 0; i < 60; ++i) runtime.Frame(kFrame);
    auto& popup = GameplayCanvas::instance->FindScreen<Brimvault::UI::PopupWin>(ScreenType::PopupWin);
    bool finished = false;
    // Added after the 60 frames, so that a generation ending during them can't set the flag.
    LevelGenerator::finishedGenerationEvent.Add(nullptr, [&] { finished = true; });
    state.ResumeTiming();

    const auto start = Wall::now();
    popup.OnSaveAndResumeBtnClick();
    int n = 0;
    // The limit of 10,000 frames, about 167 s of game time, ends a run whose generation never
    // finishes; the check below then reports it.
    while (!finished && n < 10000) {
      runtime.Frame(kFrame);
      ++n;
    }
    const auto done = Wall::now();

    state.PauseTiming();
    if (!finished) state.SkipWithError("the next floor did not finish");
    // Summed from our own clock, read before PauseTiming; the "ms" counter is the mean of these
    // spans.
    total += std::chrono::duration<double, std::milli>(done - start).count();
    // The counter reports the last iteration's frames, not a mean.
    frames = n;
    engine = Engine{};
    Clock::ClearFake();
    Prefs::Close();
    state.ResumeTiming();
  }
  state.counters["ms"] = total / static_cast<double>(state.iterations());
  state.counters["frames"] = frames;
}
BENCHMARK(BM_SaveAndResumeToTheNextFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
