// The frame that opens the floor-complete popup on the shipped templates: the popup fills in the floor,
// the run money, one ammunition item per kind of the setting (three here, from their template, with two
// separators), its buttons and price tags and the floor milestone, and the frame lays it out.
// Goal: at most 0.5 ms.
#include <benchmark/benchmark.h>

#include <optional>

#include "core/pickups/CollectableAmmoManager.h"
#include "interface/GameplayCanvas.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/physics/LayerMask.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"
#include "progression/LevelConfigMan.h"

namespace {
struct Level {
  Engine engine;
  std::optional<ContentLoader> content;

  Level() {
    Log::SetEcho(false);
    Prefs::OpenInMemory();
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    engine = EngineBuilder()
                 .Only({EngineSlot::Ui, EngineSlot::Audio, EngineSlot::Analytics, EngineSlot::Physics,
                        EngineSlot::Animation})
                 .Build();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*engine.runtime);
    Instantiate(*content->Template("managers"));
    Instantiate(*content->Template("audio"));
    Instantiate(*content->Template("level-canvas"));
    for (int i = 0; i < 3; ++i) engine.runtime->Frame(0.02f);
    // Three kinds drop in this setting.
    auto& chances = Brimvault::CollectableAmmoManager::instance->propertiesTemplate->settingsProperties[0].bulletChances;
    chances.push_back(chances.front());
    chances.back().bulletType = BulletType::Fraction;
    LevelConfigMan::instance->ChooseSetting(LevelSetting::laboratory, false);
    TarrowickGD::Bank::mainCurrencySession = 120;
  }
  ~Level() {
    engine.runtime.reset();
    Prefs::Close();
  }
};
}  // namespace

static void BM_FrameThatOpensTheFloorCompletePopup(benchmark::State& state) {
  Level level;
  Runtime& runtime = *level.engine.runtime;
  auto& popup = GameplayCanvas::instance->FindScreen<Brimvault::UI::PopupWin>(ScreenType::PopupWin);
  for (auto _ : state) {
    GameplayCanvas::instance->ShowPopupWin();
    runtime.Frame(0.02f);
    state.PauseTiming();
    popup.Hide();
    runtime.Frame(0.02f);  // the items of this showing go
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameThatOpensTheFloorCompletePopup)->Unit(benchmark::kMicrosecond);
