// Dungeon costs: building and activating the largest shipped room, the corridor graph over 10 and 50
// rooms, and whole generated floors.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include <memory>
#include <optional>
#include <set>

#include "dungeon/LevelGenerator.h"
#include "dungeon/Room.h"
#include "dungeon/RoomGraph.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Random.h"
#include "progression/LevelConfigMan.h"
#include "progression/LevelScrObj.h"

namespace {

// Times the copy, init and activate of one room. Destroy and the frame after it run with the clock
// stopped, so removal is not timed and earlier rooms do not pile up.
void BM_BuildAndActivateBiggestRoom(benchmark::State& state) {
  Log::SetEcho(false);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  Engine engine = EngineBuilder().Only({EngineSlot::Physics}).Build();
  Runtime& runtime = *engine.runtime;
  ContentLoader content(BRIMVAULT_CONTENT_DIR);
  content.Install(runtime);
  const auto level = Assets::Get<LevelScrObj>("laboratory");
  // Refers to the template's own component, not a copy; the loop reads it as the source of each
  // room.
  const Room& prototype = *content.Template("room-big-1")->GetComponent<Room>();
  std::size_t objects = 0;
  for (auto _ : state) {
    Room* room = Instantiate(prototype);
    room->init({0, 0, 0}, 2, *level, 4);
    room->activate();
    objects = room->everyRoomObj.size();
    state.PauseTiming();
    Destroy(&room->gameObject());
    runtime.Frame(0.02f);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildAndActivateBiggestRoom)->Unit(benchmark::kMicrosecond);

std::vector<Delaunay::Site> SpreadRooms(int n) {
  // Whole-number positions as the separation leaves them: 15 to 35 apart on a rough grid.
  std::vector<Delaunay::Site> sites;
  // A fixed start value gives the same layout on each run, so timings stay comparable.
  unsigned seed = 5;
  std::set<std::pair<int, int>> used;
  // Columns of the grid: 10 rooms give 4, and 50 give 8.
  const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(n)));
  while (static_cast<int>(sites.size()) < n) {
    seed = seed * 1664525u + 1013904223u;
    const int i = static_cast<int>(sites.size());
    // The remainder 0 to 10 becomes an offset of -5 to 5, so neighbours in a row are 25 - 10 = 15
    // to 25 + 10 = 35 apart. The cast to int comes before the subtraction, since unsigned
    // arithmetic would wrap below zero. With 10 rooms, room 5 sits in column 1, row 1, with x from
    // 20 to 30.
    const int x = (i % side) * 25 + static_cast<int>((seed >> 8) % 11) - 5;
    const int z = (i / side) * 25 + static_cast<int>((seed >> 16) % 11) - 5;
    // A repeated position is not added, so i stays the same and the next pass draws again for the
    // same cell.
    if (used.insert({x, z}).second) sites.push_back({{static_cast<float>(x), 0, static_cast<float>(z)}, i});
  }
  return sites;
}

void BM_RoomGraph(benchmark::State& state) {
  Log::SetEcho(false);
  // Built once outside the loop, so the timing covers the graph and not the making of its input.
  const auto sites = SpreadRooms(static_cast<int>(state.range(0)));
  int passes = 0;
  for (auto _ : state) {
    const RoomTree tree = BuildRoomTree(sites);
    passes = tree.flipPasses;
    benchmark::DoNotOptimize(tree.edges.data());
  }
  state.counters["flip passes"] = passes;
}
BENCHMARK(BM_RoomGraph)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

/// One whole floor from `load` to the finished event, ten physics steps a frame on a fake clock; the
/// phases are placing (inside `load`), separating and finishing (corridors and doors).
void BM_GenerateFloor(benchmark::State& state) {
  Log::SetEcho(false);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  // The argument is two higher than the count written to the level: 3 gives 1 and 50 gives 48.
  const int ordinaryRooms = static_cast<int>(state.range(0)) - 2;
  double placing = 0, separating = 0, finishing = 0;
  int steps = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Keeps just the runtime; the rest of the temporary Engine goes away at the end of this
    // statement.
    auto runtime = EngineBuilder().Only({EngineSlot::Physics}).Build().runtime;
    ContentLoader content(BRIMVAULT_CONTENT_DIR);
    content.Install(*runtime);
    // frames keeps growing over the iterations, so one floor after another gets a new seed,
    // beginning at 1.
    Random::InitState(static_cast<std::uint32_t>(frames + 1));
    Instantiate(*content.Template("level-manager"));
    auto* generator = Instantiate(*content.Template("level-generator"))->GetComponent<LevelGenerator>();
    // Works on a copy, because the next line replaces levelFloors and would otherwise change the
    // loaded asset itself.
    auto level = std::make_shared<LevelScrObj>(*Assets::Get<LevelScrObj>("laboratory"));
    level->levelFloors = {{ordinaryRooms, {}}};
    LevelConfigMan::instance->levels.front().config = level;
    LevelConfigMan::instance->levelFloor = 1;
    Clock::time_point ready, done;
    bool finished = false;
    generator->roomsReadyEvent.Add(nullptr, [&](Vector3, const std::vector<Ref<Room>>&) { ready = Clock::now(); });
    LevelGenerator::finishedGenerationEvent.Add(nullptr, [&] {
      done = Clock::now();
      finished = true;
    });
    state.ResumeTiming();
    const auto start = Clock::now();
    generator->load();
    const auto placed = Clock::now();
    while (!finished && frames < 100000) {
      runtime->Frame(0.2f);
      ++frames;
    }
    state.PauseTiming();
    if (!finished) state.SkipWithError("the floor did not finish");
    // The three spans meet end to end: with load at 0, placed at 2, ready at 9 and done at 12 ms,
    // they are 2, 7 and 3.
    placing += Ms(start, placed);
    separating += Ms(placed, ready);
    finishing += Ms(ready, done);
    // Overwritten each time, so this counter shows the last floor, while the phase times are
    // averaged.
    steps = generator->separationSteps;
    // Makes the runtime go before content; left to the end of the scope, content would be
    // destroyed first, being declared later.
    runtime.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["placing ms"] = placing / n;
  state.counters["separating ms"] = separating / n;
  state.counters["finishing ms"] = finishing / n;
  state.counters["steps"] = steps;
}
BENCHMARK(BM_GenerateFloor)->Arg(3)->Arg(6)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
