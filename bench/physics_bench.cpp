// Physics costs: one step of a busy room, one ray among it, and the floor generator's room separation; the
// same room step and ray on Bullet directly, for the cost of our layer over it (goal: at most 1.3 times).
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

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

// A small seeded generator, so that a room comes out the same in each run and the two physics
// set-ups can be filled from equal draws.
struct Lcg {
  unsigned state;
  float Next() {  // [0, 1)
    // Unsigned arithmetic wraps at 2^32, which is the generator's modulus.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in such a generator, and keeps 24, which a float
    // holds exactly. The largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>((state >> 8) & 0xffffffu) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The room on our own layer. RawRoom repeats its sizes, counts and random draws, so a change to
// one must be made in the other or the comparison loses its meaning.
struct Scene {
  std::unique_ptr<Runtime> runtime;
  std::vector<Rigidbody*> spheres;
  std::vector<Vector3> speeds;
  static constexpr float kHalf = 40;

  Scene() {
    Log::SetEcho(false);
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime = EngineBuilder().Only({EngineSlot::Physics}).Build().runtime;
    // Step calls Simulate itself, so the physics must not also advance on its own.
    Physics::autoSimulation = false;
    Lcg rng{7};
    // 1,000 static boxes: a floor of 960 tiles and 40 pillars.
    for (int i = 0; i < 40; ++i) {
      for (int j = 0; j < 24; ++j) {
        GameObject* tile = GameObject::Create("tile");
        // Tile centres run from -39 to 39 in x and from -23 to 23 in z, so the 2-unit tiles meet
        // edge to edge, with their tops at y = 0.
        tile->transform().SetPosition({-kHalf + 1 + 2 * static_cast<float>(i), -0.5f, -24 + 1 + 2 * static_cast<float>(j)});
        tile->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
      }
    }
    for (int i = 0; i < 40; ++i) {
      GameObject* pillar = GameObject::Create("pillar");
      // A braced list is evaluated from left to right, so x is drawn before z; RawRoom counts on
      // that order.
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
      // A centre at 0.5 with a radius of 0.5 puts the ball exactly on the floor.
      ball->transform().SetPosition({rng.Range(-kHalf, kHalf), 0.5f, rng.Range(-20, 20)});
      ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
      auto* rb = ball->AddComponent<Rigidbody>();
      rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
      spheres.push_back(rb);
      speeds.push_back({rng.Range(-3, 3), 0, rng.Range(-3, 3)});
    }
    // Ten untimed steps let the first contacts form and overlapping balls begin to part before the
    // measurement.
    for (int i = 0; i < 10; ++i) Step();
  }

  // Sets each ball's speed anew and advances the physics by one fixed step. Writing the speed each
  // time keeps friction and collisions from slowing the room down over a long run.
  void Step() {
    for (std::size_t i = 0; i < spheres.size(); ++i) {
      Rigidbody* rb = spheres[i];
      const Vector3 p = rb->position();
      // Past the edge both components turn round, so the ball heads back the way it came: (2, 0,
      // -1) becomes (-2, 0, 1).
      if (std::fabs(p.x) > kHalf - 1 || std::fabs(p.z) > 22) speeds[i] = -speeds[i];
      // The vertical speed is kept, so that gravity and the floor contacts still act on the ball.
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

/// 1,024 rays from the height of a hero's chest, level or a little downward.
std::vector<std::pair<Vector3, Vector3>> Rays() {
  // A fixed seed gives both ray benchmarks the same rays.
  Lcg rng{11};
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 1024; ++i) {
    rays.push_back({{rng.Range(-30, 30), 0.5f, rng.Range(-15, 15)},
                    Vector3(rng.Range(-1, 1), rng.Range(-0.2f, 0), rng.Range(-1, 1))});
  }
  return rays;
}

/// Casts the rays in turn, 20 units each; `cast` answers whether its ray hit.
template <class Cast>
void CastRays(benchmark::State& state, Cast&& cast) {
  const auto rays = Rays();
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // The mask wraps the index only because there are exactly 1,024 rays: cast 1,024 takes ray 0
    // again. Another count that isn't a power of two would need a remainder here.
    const auto& r = rays[i++ & 1023];
    hits += cast(r.first, r.second.normalized());
  }
  // Lets the two ray benchmarks be compared: shares far apart would mean that they don't do the
  // same work.
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_RaycastBusyRoom(benchmark::State& state) {
  Scene scene;
  CastRays(state, [](const Vector3& from, const Vector3& direction) {
    RaycastHit hit;
    const bool any = Physics::Raycast(from, direction, hit, 20, LayerMask::GetMask("Default"));
    benchmark::DoNotOptimize(hit);
    return any;
  });
}
BENCHMARK(BM_RaycastBusyRoom)->Unit(benchmark::kNanosecond);

// ---- the same room on Bullet directly ----
// What a game would write on Bullet without our layer, with the same collision set-up (closed-form sphere
// against box, split impulses, the same broadphase prediction): one dynamics world holding the floor, the
// pillars, the balls and the trigger zones (objects without contact response, whose touching pairs are read
// from the manifolds after each step), and a closest-hit ray test. Our figures over these are the cost of
// the layer.
struct RawRoom {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // The world keeps pointers to the four parts declared before it, so they have to be built first.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
  // Bullet takes half extents: (1, 0.5, 1) is the 2 x 1 x 2 tile of Scene.
  btBoxShape tile{btVector3(1, 0.5f, 1)};
  btBoxShape pillar{btVector3(0.5f, 1, 0.5f)};
  btSphereShape zone{1.5f};
  btSphereShape ball{0.5f};
  std::vector<std::unique_ptr<btCollisionObject>> fixed;
  std::vector<std::unique_ptr<btRigidBody>> balls;
  std::vector<btVector3> speeds;
  int triggerPairs = 0;

  RawRoom() {
    // One algorithm serves both orders of a pair; the swapped one is for pairs that arrive with
    // the box first.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    // Bullet applies split impulses to contacts whose distance is under this threshold. Overlaps
    // are negative distances, so a huge value covers them all, shallow ones included.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = btScalar(1e10);
    // Without this Bullet recomputes the bounds of the resting objects too, here 1,100 of them in
    // each step.
    world.setForceUpdateAllAabbs(false);
    broadphase.m_prediction = btScalar(0.5);
    const Vector3 g = PhysicsSettings::defaultGravity();
    world.setGravity(btVector3(g.x, g.y, g.z));
    tile.setMargin(0.04f);
    pillar.setMargin(0.04f);
    Lcg rng{7};  // the same draws in the same order as the room above
    auto place = [&](btCollisionShape& shape, const btVector3& at, int flags) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&shape);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
      o->setCollisionFlags(flags);
      // Objects of the static group don't pair with each other, so tiles, pillars and zones meet
      // only the balls.
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      fixed.push_back(std::move(o));
    };
    for (int i = 0; i < 40; ++i) {
      for (int j = 0; j < 24; ++j) {
        place(tile, btVector3(-Scene::kHalf + 1 + 2 * static_cast<float>(i), -0.5f, -24 + 1 + 2 * static_cast<float>(j)),
              btCollisionObject::CF_STATIC_OBJECT);
      }
    }
    for (int i = 0; i < 40; ++i) {
      // Drawn into variables first, because the order in which a call's arguments are evaluated
      // isn't fixed, and x has to be drawn before z as in Scene.
      const float x = rng.Range(-Scene::kHalf, Scene::kHalf), z = rng.Range(-20, 20);
      place(pillar, btVector3(x, 1, z), btCollisionObject::CF_STATIC_OBJECT);
    }
    for (int i = 0; i < 100; ++i) {
      const float x = rng.Range(-Scene::kHalf, Scene::kHalf), z = rng.Range(-20, 20);
      place(zone, btVector3(x, 1, z), btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btVector3 inertia;
    ball.calculateLocalInertia(1, inertia);
    for (int i = 0; i < 200; ++i) {
      const float x = rng.Range(-Scene::kHalf, Scene::kHalf), z = rng.Range(-20, 20);
      // The one shape and its inertia, worked out for a mass of 1, serve all 200 balls.
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ball, inertia);
      info.m_friction = 0.5;
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.5f, z)));
      body->setAngularFactor(btVector3(0, 0, 0));  // rotation frozen
      body->setDamping(0, 0.05f);
      world.addRigidBody(body.get());
      balls.push_back(std::move(body));
      const float sx = rng.Range(-3, 3), sz = rng.Range(-3, 3);
      speeds.emplace_back(sx, 0, sz);
    }
    for (int i = 0; i < 10; ++i) Step();
  }

  // Does the work of Scene::Step, then counts the touching trigger pairs, which Bullet doesn't
  // report by itself.
  void Step() {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      btRigidBody& b = *balls[i];
      const btVector3 p = b.getWorldTransform().getOrigin();
      if (std::fabs(p.x()) > Scene::kHalf - 1 || std::fabs(p.z()) > 22) speeds[i] = -speeds[i];
      b.setLinearVelocity(btVector3(speeds[i].x(), b.getLinearVelocity().y(), speeds[i].z()));
      // Setting a speed doesn't wake a body in Bullet, so a ball that had gone to sleep would stay
      // where it is.
      b.activate(true);
    }
    const btScalar dt = Time::fixedDeltaTime();
    // With 0 substeps Bullet makes one step of exactly dt, without collecting time or
    // interpolating.
    world.stepSimulation(dt, 0, dt);
    triggerPairs = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      if (!manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse()) {
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
          // A manifold also keeps points that are close but not touching, with a distance above 0.
          // One touching point is enough, and the break keeps a pair from being counted twice.
          if (manifold->getContactPoint(p).getDistance() <= 0) {
            ++triggerPairs;
            break;
          }
        }
      }
    }
  }
};

void BM_StepBusyRoomOnBullet(benchmark::State& state) {
  Log::SetEcho(false);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  RawRoom room;
  for (auto _ : state) room.Step();
  state.counters["trigger pairs"] = room.triggerPairs;
}
BENCHMARK(BM_StepBusyRoomOnBullet)->Unit(benchmark::kMicrosecond);

void BM_RaycastBusyRoomOnBullet(benchmark::State& state) {
  Log::SetEcho(false);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  RawRoom room;
  CastRays(state, [&](const Vector3& start, const Vector3& direction) {
    // Bullet wants the two ends of the ray; a unit direction times 20 gives the length passed to
    // Physics::Raycast above.
    const Vector3 end = start + direction * 20;
    const btVector3 from(start.x, start.y, start.z), to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    room.world.rayTest(from, to, hit);
    benchmark::DoNotOptimize(hit.m_hitPointWorld);
    return hit.hasHit();
  });
}
BENCHMARK(BM_RaycastBusyRoomOnBullet)->Unit(benchmark::kNanosecond);

// Drops 50 overlapping rooms near the centre and steps the physics until all are asleep. Building
// the engine and the rooms is inside the timed part.
void BM_SeparateFiftyRooms(benchmark::State& state) {
  Log::SetEcho(false);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  int steps = 0;
  for (auto _ : state) {
    Engine engine = EngineBuilder().Only({EngineSlot::Physics}).Build();
    Physics::autoSimulation = false;
    // Seeded anew in each iteration, so that each one separates the same layout.
    Lcg rng{3};
    std::vector<Rigidbody*> rooms;
    for (int i = 0; i < 50; ++i) {
      float x, z;
      do {
        x = std::round(rng.Range(-10, 10));
        z = std::round(rng.Range(-10, 10));
      } while (x * x + z * z > 100);
      // Puts the second room exactly on the first, the case where the centres give no direction to
      // push apart.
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
      // Strong drag takes away the speed gained from the push, so that the rooms can come to rest.
      rb->SetDrag(50);
      rb->SetConstraints(116);
      rooms.push_back(rb);
    }
    bool asleep = false;
    // Ends when one pass finds all the rooms asleep, or after 3,000 steps, which is reported as an
    // error.
    for (steps = 0; steps < 3000 && !asleep; ++steps) {
      Physics::Simulate(Time::fixedDeltaTime());
      asleep = true;
      for (Rigidbody* rb : rooms) {
        if (!rb->IsSleeping()) {
          asleep = false;
          break;
        }
        const Vector3 p = rb->position();
        // Sleeping rooms go to whole coordinates, 3.6 to 4 for one. A pass stops at the first room
        // still awake, so only a pass that gets through the whole list has put them all on the
        // grid.
        rb->SetPosition({static_cast<float>(Mathf::RoundToInt(p.x)), 0, static_cast<float>(Mathf::RoundToInt(p.z))});
      }
    }
    if (!asleep) state.SkipWithError("the rooms did not come to rest");
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_SeparateFiftyRooms)->Unit(benchmark::kMillisecond);

}  // namespace
