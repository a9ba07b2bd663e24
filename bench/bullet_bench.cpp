// One bullet's physics step in flight: the kinematic move, the room clamp and the ricochet ray, in a room
// walled on four sides so that it keeps bouncing. Goal: at most 5 µs a step.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/bullets/BulletBase.h"
#include "core/bullets/BulletBehavior.h"
#include "dungeon/Room.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Prefs.h"

namespace {
struct Range {
  Engine engine;
  PhysicsWorld* world = nullptr;
  Brimvault::Bullet* bullet = nullptr;

  Range() {
    Log::SetEcho(false);
    Prefs::OpenInMemory();
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    engine = EngineBuilder().Only({EngineSlot::Physics}).Build();
    world = engine.physics;
    GameObject* roomObject = GameObject::Create("Room");
    Room* room = roomObject->AddComponent<Room>();
    room->templateSize = {10, 0, 10};
    Room::activeRoom = room;
    const int wallLayer = LayerMask::NameToLayer("MainWall");
    const Vector3 walls[][2] = {{{4.5f, 0.5f, -0.5f}, {1, 2, 10}}, {{-5.5f, 0.5f, -0.5f}, {1, 2, 10}},
                                {{-0.5f, 0.5f, 4.5f}, {10, 2, 1}}, {{-0.5f, 0.5f, -5.5f}, {10, 2, 1}}};
    for (const auto& w : walls) {
      GameObject* go = GameObject::Create("Wall");
      go->layer = wallLayer;
      go->transform().SetPosition(w[0]);
      go->AddComponent<BoxCollider>()->SetSize(w[1]);
    }
    // A few targets and props so the ray has a scene to search.
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("Prop");
      go->transform().SetPosition({-4.0f + 0.4f * i, 0.5f, 3.0f});
      go->AddComponent<BoxCollider>()->SetIsTrigger(true);
    }
    GameObject* go = GameObject::Create("Bullet");
    go->SetActive(false);
    go->AddComponent<Rigidbody>();
    go->AddComponent<SphereCollider>()->SetIsTrigger(true);
    bullet = go->AddComponent<Brimvault::BulletBase>();
    bullet->properties.speed = 12;
    bullet->properties.distanceMax = 1e9f;
    bullet->abilityFirst = Brimvault::BulletAbilityType::RedirectToEnemy;
    bullet->abilitySecond = Brimvault::BulletAbilityType::PushEnemy;
    go->transform().SetPosition({0, 0.5f, 0});
    go->SetActive(true);
    bullet->Shot(Vector3(1, 0, 0.37f));
    engine.runtime->Frame(0.02f);
  }
  ~Range() {
    Prefs::Close();
    Log::SetEcho(true);
  }
};
}  // namespace

// The bullet's own step, as FixedUpdate runs it, followed by the simulation that carries out its move.
static void BM_BulletFlightStep(benchmark::State& state) {
  Range range;
  Brimvault::BulletBehavior& flight = *range.bullet->behavior;
  for (auto _ : state) {
    flight.PhysicsStep();
    state.PauseTiming();
    range.world->Simulate(0.02f);
    state.ResumeTiming();
  }
  if (!range.bullet->isShooting) state.SkipWithError("the bullet stopped");
}
BENCHMARK(BM_BulletFlightStep);

// A whole frame with one physics step and the bullet in flight, for scale.
static void BM_FrameWithOneFlyingBullet(benchmark::State& state) {
  Range range;
  for (auto _ : state) range.engine.runtime->Frame(0.02f);
}
BENCHMARK(BM_FrameWithOneFlyingBullet);
