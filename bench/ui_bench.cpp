// Layout plus a hit test of a UI of about 500 elements: a scrolling list of rows of icons, each row a
// horizontal group inside a vertical group with a fitter, the shape of the game's tile lists.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSubsystem.h"

namespace {
// Makes an element of the given size, at the root when parent is null. The cast relies on the
// object being created with a RectTransform.
GameObject* Element(const char* name, GameObject* parent, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? &parent->transform() : nullptr);
  static_cast<RectTransform&>(go->transform()).SetSizeDelta(size);
  return go;
}

/// Builds the UI and returns the number of elements made.
int BuildUi() {
  // A fixed screen keeps results comparable. Against the 1920 by 1080 reference both axes give a
  // scale of 2/3, so it doesn't matter which one the scaler follows.
  Screen::SetSize(1280, 720);
  int count = 0;
  GameObject* canvas = Element("Canvas", nullptr, {});
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  canvas->AddComponent<Canvas>();
  GameObject* view = Element("View", canvas, {900, 800});
  view->AddComponent<UiImage>();
  view->AddComponent<RectMask2D>();
  // The height starts at 0 because the fitter sets it from the rows: 45 of 80 plus 44 gaps of 4
  // make 3776, far more than the view's 800, so the mask cuts off most rows.
  GameObject* content = Element("Content", view, {900, 0});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->spacing = 4;
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Canvas, view and content. With 45 rows and 450 icons the total is 498.
  count += 3;
  for (int r = 0; r < 45; ++r) {
    GameObject* row = Element("Row", content, {900, 80});
    row->AddComponent<UiImage>();
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 6;
    group->padding = {8, 8, 8, 8};
    group->childControlWidth = group->childControlHeight = true;
    auto* e = row->AddComponent<LayoutElement>();
    e->preferredHeight = 80;
    ++count;
    for (int c = 0; c < 10; ++c) {
      GameObject* icon = Element("Icon", row, {60, 60});
      icon->AddComponent<UiImage>();
      icon->AddComponent<Button>();
      ++count;
    }
  }
  return count;
}
}  // namespace

static void BM_LayoutAndHitTest500(benchmark::State& state) {
  Engine engine = EngineBuilder().Only({EngineSlot::Ui}).Build();
  auto& ui = *engine.ui;
  const int elements = BuildUi();
  Vector2 point(640, 360);
  for (auto _ : state) {
    ui.tree().Refresh();  // build, layout, element list
    benchmark::DoNotOptimize(ui.tree().Raycast(point));
    // The point moves 7 to the right each time and returns to 400 once past 900, so the tests land
    // on different icons and gaps.
    point.x = point.x > 900 ? 400 : point.x + 7;
  }
  state.counters["elements"] = elements;
}
BENCHMARK(BM_LayoutAndHitTest500)->Unit(benchmark::kMicrosecond);

static void BM_HitTestOnly500(benchmark::State& state) {
  Engine engine = EngineBuilder().Only({EngineSlot::Ui}).Build();
  auto& ui = *engine.ui;
  BuildUi();
  // Done once, outside the timing, because the hit test reads the element list this builds. The
  // difference from the benchmark above is the cost of the refresh.
  ui.tree().Refresh();
  Vector2 point(640, 360);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui.tree().Raycast(point));
    point.x = point.x > 900 ? 400 : point.x + 7;
  }
}
BENCHMARK(BM_HitTestOnly500)->Unit(benchmark::kMicrosecond);
