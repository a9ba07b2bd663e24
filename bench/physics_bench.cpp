// Physics costs: one step of a busy room, one ray among it, and the floor generator's room separation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

struct Lcg {
  unsigned state;
  float Next() {  // [0, 1)
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xffffffu) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

struct Scene {
  std::unique_ptr<Runtime> runtime;
  std::vector<Rigidbody*> spheres;
  std::vector<Vector3> speeds;
  static constexpr float kHalf = 40;

  Scene() {
    Log::SetEcho(false);
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime = EngineBuilder().Only({EngineSlot::Physics}).Build().runtime;
    Physics::autoSimulation = false;
    Lcg rng{7};
    // 1,000 static boxes: a floor of 960 tiles and 40 pillars.
    for (int i = 0; i < 40; ++i) {
      for (int j = 0; j < 24; ++j) {
        GameObject* tile = GameObject::Create("tile");
        tile->transform().SetPosition({-kHalf + 1 + 2 * static_cast<float>(i), -0.5f, -24 + 1 + 2 * static_cast<float>(j)});
        tile->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
      }
    }
    for (int i = 0; i < 40; ++i) {
      GameObject* pillar = GameObject::Create("pillar");
      pillar->transform().SetPosition({rng.Range(-kHalf, kHalf), 1, rng.Range(-20, 20)});
      pillar->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    }
    // 100 triggers.
    for (int i = 0; i < 100; ++i) {
      GameObject* zone = GameObject::Create("zone");
      zone->transform().SetPosition({rng.Range(-kHalf, kHalf), 1, rng.Range(-20, 20)});
      auto* s = zone->AddComponent<SphereCollider>();
      s->SetRadius(1.5f);
      s->SetIsTrigger(true);
    }
    // 200 dynamic spheres rolling over the floor.
    for (int i = 0; i < 200; ++i) {
      GameObject* ball = GameObject::Create("ball");
      ball->transform().SetPosition({rng.Range(-kHalf, kHalf), 0.5f, rng.Range(-20, 20)});
      ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
      auto* rb = ball->AddComponent<Rigidbody>();
      rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
      spheres.push_back(rb);
      speeds.push_back({rng.Range(-3, 3), 0, rng.Range(-3, 3)});
    }
    for (int i = 0; i < 10; ++i) Step();
  }

  void Step() {
    for (std::size_t i = 0; i < spheres.size(); ++i) {
      Rigidbody* rb = spheres[i];
      const Vector3 p = rb->position();
      if (std::fabs(p.x) > kHalf - 1 || std::fabs(p.z) > 22) speeds[i] = -speeds[i];
      rb->SetVelocity({speeds[i].x, rb->velocity().y, speeds[i].z});
    }
    Physics::Simulate(Time::fixedDeltaTime());
  }
};

void BM_StepBusyRoom(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_StepBusyRoom)->Unit(benchmark::kMicrosecond);

void BM_RaycastBusyRoom(benchmark::State& state) {
  Scene scene;
  Lcg rng{11};
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 1024; ++i) {
    rays.push_back({{rng.Range(-30, 30), 0.5f, rng.Range(-15, 15)},
                    Vector3(rng.Range(-1, 1), rng.Range(-0.2f, 0), rng.Range(-1, 1))});
  }
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto& r = rays[i++ & 1023];
    RaycastHit hit;
    hits += Physics::Raycast(r.first, r.second, hit, 20, LayerMask::GetMask("Default"));
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBusyRoom)->Unit(benchmark::kNanosecond);

void BM_SeparateFiftyRooms(benchmark::State& state) {
  Log::SetEcho(false);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  int steps = 0;
  for (auto _ : state) {
    Engine engine = EngineBuilder().Only({EngineSlot::Physics}).Build();
    Physics::autoSimulation = false;
    Lcg rng{3};
    std::vector<Rigidbody*> rooms;
    for (int i = 0; i < 50; ++i) {
      float x, z;
      do {
        x = std::round(rng.Range(-10, 10));
        z = std::round(rng.Range(-10, 10));
      } while (x * x + z * z > 100);
      if (i == 1) {
        x = rooms[0]->position().x;
        z = rooms[0]->position().z;
      }
      const float side = std::round(rng.Range(15, 35));
      GameObject* room = GameObject::Create("room");
      room->transform().SetPosition({x, 0, z});
      room->AddComponent<BoxCollider>()->SetSize({side, side, side});
      auto* rb = room->AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetDrag(50);
      rb->SetConstraints(116);
      rooms.push_back(rb);
    }
    bool asleep = false;
    for (steps = 0; steps < 3000 && !asleep; ++steps) {
      Physics::Simulate(Time::fixedDeltaTime());
      asleep = true;
      for (Rigidbody* rb : rooms) {
        if (!rb->IsSleeping()) {
          asleep = false;
          break;
        }
        const Vector3 p = rb->position();
        rb->SetPosition({static_cast<float>(Mathf::RoundToInt(p.x)), 0, static_cast<float>(Mathf::RoundToInt(p.z))});
      }
    }
    if (!asleep) state.SkipWithError("the rooms did not come to rest");
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_SeparateFiftyRooms)->Unit(benchmark::kMillisecond);

}  // namespace
