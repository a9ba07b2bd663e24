// The level HUD and the minimap: the map of a 50-room floor built from the shipped mark and line templates,
// and one frame of the HUD's widgets (bullet markers, off-screen arrows, life and money counters), alone and
// with the UI's layout and draw list.
#include <benchmark/benchmark.h>

#include <vector>

#include "dungeon/Minimap.h"
#include "dungeon/MinimapRoom.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "interface/hud/BulletsHandler.h"
#include "interface/hud/LifeBar.h"
#include "interface/hud/MoneyPanel.h"
#include "interface/hud/UIBulletPointers.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Goal: 1 ms or less for the marks and lines of a 50-room floor.
void BM_MinimapOf50Rooms(benchmark::State& state) {
  Log::SetEcho(false);
  Prefs::OpenInMemory();
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  Engine engine = EngineBuilder().Only({EngineSlot::Physics}).Build();
  Runtime& runtime = *engine.runtime;
  ContentLoader content(BRIMVAULT_CONTENT_DIR);
  content.Install(runtime);
  const Minimap& prototype = *content.Template("minimap")->GetComponent<Minimap>();

  // A 10 x 5 grid of rooms of three widths and four depths, each joined to the one before.
  std::vector<Ref<Room>> rooms;
  std::vector<Tunnel*> tunnels;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Room");
    go->transform().SetPosition({static_cast<float>(i % 10) * 30 - 150, 0, static_cast<float>(i / 10) * 30 - 75});
    Room* room = go->AddComponent<Room>();
    BoxCollider* box = go->AddComponent<BoxCollider>();
    box->SetSize({20.0f + static_cast<float>(i % 3) * 5, 20, 20.0f + static_cast<float>(i % 4) * 5});
    room->collider = box;
    rooms.emplace_back(room);
    if (i > 0) {
      Tunnel* t = GameObject::Create("Tunnel")->AddComponent<Tunnel>();
      t->r1 = rooms[static_cast<std::size_t>(i - 1)];
      t->r2 = room;
      tunnels.push_back(t);
    }
  }
  std::size_t marks = 0;
  for (auto _ : state) {
    Minimap* map = Instantiate(prototype);
    map->createMinirooms({320, 0, 180}, rooms);
    for (Tunnel* t : tunnels) map->createMinitunnel(t);
    marks = map->minirooms.size() + map->minitunnels.size();
    state.PauseTiming();
    Destroy(&map->gameObject());
    runtime.Frame(0.016f);
    state.ResumeTiming();
  }
  state.counters["marks"] = static_cast<double>(marks);
}
BENCHMARK(BM_MinimapOf50Rooms)->Unit(benchmark::kMicrosecond);

// The HUD's widgets on a canvas, with both bullets off the screen so that both arrows are placed.
void BuildHud() {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->tag = "MainCamera";
  camObject->transform().SetPosition({0, 14, -6});
  camObject->transform().SetEulerAngles({66.8f, 0, 0});
  camObject->AddComponent<Camera>();
  GameObject* b1 = GameObject::Create("Bullet 1");
  GameObject* b2 = GameObject::Create("Bullet 2");
  b1->transform().SetPosition({40, 0, 40});
  b2->transform().SetPosition({-3, 0, 60});
  Runtime::Current().Batch([&] {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("HUD");
    canvas->AddComponent<Canvas>();
    auto* pointers = canvas->AddComponent<UIBulletPointers>();
    for (Ref<UiImage>* arrow : {&pointers->pointer1, &pointers->pointer2}) {
      GameObject* a = GameObject::CreateWith<RectTransform>("Arrow", &canvas->transform());
      *arrow = a->AddComponent<UiImage>();
    }
    auto* markers = GameObject::CreateWith<RectTransform>("Markers", &canvas->transform())->AddComponent<Brimvault::UI::BulletsHandler>();
    for (int i = 0; i < 2; ++i) {
      GameObject* m = GameObject::CreateWith<RectTransform>("Marker", &markers->transform());
      m->AddComponent<UiImage>();
      markers->activeBulletMarker.emplace_back(m);
    }
    GameObject* life = GameObject::CreateWith<RectTransform>("Life", &canvas->transform());
    life->AddComponent<UiImage>();
    GameObject* fill = GameObject::CreateWith<RectTransform>("Fill", &life->transform());
    fill->AddComponent<UiImage>();
    auto* slider = life->AddComponent<Slider>();
    slider->fillRect = static_cast<RectTransform*>(&fill->transform());
    life->AddComponent<Brimvault::UI::LifeBar>()->lifeBarSlider = slider;
    GameObject* money = GameObject::CreateWith<RectTransform>("Money", &canvas->transform());
    money->AddComponent<Brimvault::UI::MoneyPanel>()->textCurrencyValue = money->AddComponent<Text>();
  });
  UIBulletPointers::instance->Setup(&b1->transform(), &b2->transform());
}

// Goal: 20 us or less for a frame of the HUD's widgets. Arg 0: the widgets alone; 1: with the UI's layout,
// hit lists and draw list.
void BM_HudFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Prefs::OpenInMemory();
  Screen::SetSize(1280, 720);
  Engine engine = state.range(0) ? EngineBuilder().Only({EngineSlot::Ui}).Build() : EngineBuilder().Only({}).Build();
  BuildHud();
  engine.runtime->Frame(0.016f);
  for (auto _ : state) engine.runtime->Frame(0.016f);
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
