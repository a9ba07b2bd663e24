// The entered room's check once a second: are all of its 20 enemies dead or gone? Measured with every
// enemy alive (the usual case, the whole list is walked) and with all dead.
#include <benchmark/benchmark.h>

#include "dungeon/Room.h"
#include "enemies/TestEnemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"

namespace {

void BM_RoomCheck(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine = EngineBuilder().Only({}).Build();
  Room* room = GameObject::Create("Room")->AddComponent<Room>();
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Enemy", &room->transform());
    auto* enemy = go->AddComponent<TestEnemy>();
    enemy->curLifes = state.range(0) ? 0 : 3;
    room->enemies.emplace_back(enemy);
    room->allEnemies.emplace_back(enemy);
  }
  bool gone = false;
  for (auto _ : state) {
    gone = room->AllEnemiesGone();
    benchmark::DoNotOptimize(gone);
  }
  state.SetLabel(gone ? "all dead" : "all alive");
}
BENCHMARK(BM_RoomCheck)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
