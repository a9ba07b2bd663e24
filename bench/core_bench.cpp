// Speed of the object model: frames of many objects, template copies, routine resumes, and memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"

namespace {
// Update is empty, so frame timings show the cost of reaching components rather than of work done
// in them.
class Ticker : public Component {
 public:
  int ticks = 0;
  void Update() override {}
};
// Carries one plain value and one reference, so a template copy has both kinds of field to deal
// with.
class Plain : public Component {
 public:
  float value = 1;
  Ref<Transform> target;
  static void Describe(Fields<Plain>& f) {
    f("value", &Plain::value);
    f("target", &Plain::target);
  }
};
// Loop never returns: it counts a resume and waits for the next frame, so a started routine stays
// pending for the whole run.
class Waiter : public Component {
 public:
  long resumes = 0;
  Routine Loop() {
    for (;;) {
      ++resumes;
      co_await NextFrame{};
    }
  }
};
}  // namespace
// The name must match the string given to TypeRegistry::Add below.
REGISTER_COMPONENT(Plain, "BenchPlain");
REGISTER_COMPONENT(Ticker, "BenchTicker");

static void BM_FrameOf10kObjects(benchmark::State& state) {
  Engine engine = EngineBuilder().Only({}).Build();
  Runtime& rt = *engine.runtime;
  for (int i = 0; i < 10000; ++i) {
    GameObject* go = GameObject::Create("o");
    go->AddComponent<Ticker>();
    go->AddComponent<Ticker>();
  }
  // Keeps work done once in the first frame out of the timings. A timed frame then covers 20,000
  // updates, so 1 ms would mean 50 ns each.
  rt.Frame(0.016f);
  for (auto _ : state) rt.Frame(0.016f);
}
BENCHMARK(BM_FrameOf10kObjects)->Unit(benchmark::kMillisecond);

static void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
  Engine engine = EngineBuilder().Only({}).Build();
  Runtime& rt = *engine.runtime;
  Log::SetEcho(false);
  GameObject* proto = nullptr;
  rt.Batch([&] {
    proto = GameObject::Create("root");
    Transform* parent = &proto->transform();
    // 19 children plus the root make 20 objects. The parent moves down at 4, 8, 12 and 16:
    // children 1 to 4 hang from the root, 5 to 8 from child 4, and 17 to 19 from child 16, five
    // levels down.
    for (int i = 1; i < 20; ++i) {
      GameObject* child = GameObject::Create("child", parent);
      auto* p = TypeRegistry::Add(*child, "BenchPlain");
      static_cast<Plain*>(p)->target = &proto->transform();
      if (i % 4 == 0) parent = &child->transform();
    }
  });
  std::vector<GameObject*> made;
  for (auto _ : state) {
    made.push_back(Instantiate(*proto));
    // Clears the copies in groups of 512 with the clock stopped, so they do not pile up and their
    // removal is not timed.
    if (made.size() == 512) {
      state.PauseTiming();
      for (GameObject* g : made) Destroy(g);
      rt.Frame(0);
      made.clear();
      state.ResumeTiming();
    }
  }
  Log::SetEcho(true);
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

static void BM_ResumeWaitingRoutine(benchmark::State& state) {
  Engine engine = EngineBuilder().Only({}).Build();
  Runtime& rt = *engine.runtime;
  constexpr int kRoutines = 1000;
  GameObject* go = GameObject::Create("w");
  auto* w = go->AddComponent<Waiter>();
  for (int i = 0; i < kRoutines; ++i) w->StartRoutine(w->Loop());
  for (auto _ : state) rt.Frame(0.001f);  // no physics step: one resume per routine per frame
  state.SetItemsProcessed(state.iterations() * kRoutines);
  // Rate plus invert turns the count into seconds per resume: 1,000,000 resumes in 0.05 s give
  // 5e-8, which is 50 ns.
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines, benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutine);

static void BM_MemoryOf10kObjects(benchmark::State& state) {
  for (auto _ : state) {
    // Taken before the engine is built, so the figure includes the engine as well as its objects.
    const size_t before = mallinfo2().uordblks;
    Engine engine = EngineBuilder().Only({}).Build();
    for (int i = 0; i < 10000; ++i) {
      GameObject* go = GameObject::Create("object");
      go->AddComponent<Ticker>();
      go->AddComponent<Ticker>();
    }
    state.counters["MB"] = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
  }
}
BENCHMARK(BM_MemoryOf10kObjects)->Iterations(1)->Unit(benchmark::kMillisecond);
