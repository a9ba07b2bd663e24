// A physics step of a floor after a big fight: 100 kill rewards homing on the hero and 100 ammunition
// items pulled in by their magnets, over a floor with walls. Goal: at most 0.5 ms a step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/hero/Control.h"
#include "core/pickups/CollectableAmmo.h"
#include "core/pickups/CollectableObjectMagnet.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Prefs.h"
#include "progression/KillRewardPickUp.h"

namespace {
struct Field {
  Runtime runtime;
  ContentLoader content{BRIMVAULT_CONTENT_DIR};

  Field() {
    Log::SetEcho(false);
    Prefs::OpenInMemory();
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime.AddSubsystem<PhysicsWorld>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    GameObject* hero = GameObject::Create("Hero");
    hero->SetActive(false);
    hero->tag = "Player";
    hero->layer = LayerMask::NameToLayer("Player");
    hero->AddComponent<Rigidbody>()->SetUseGravity(false);
    hero->AddComponent<CapsuleCollider>();
    Control* control = hero->AddComponent<Control>();
    hero->SetActive(true);
    control->ResetLifeProperties();
    // Far out in a ring and slow, so that nothing arrives while the benchmark runs.
    for (int i = 0; i < 100; ++i) {
      const float a = 0.0628f * static_cast<float>(i);
      GameObject* reward = Instantiate(*content.Template(i % 2 ? "reward-coins" : "reward-life"),
                                       Vector3(30 * std::cos(a), 0.2f, 30 * std::sin(a)), Quaternion::identity());
      auto* pickUp = reward->GetComponent<KillRewardPickUp>();
      pickUp->type = KillRewardType::KMF;
      pickUp->speed = 0.001f;
      pickUp->Setup(&hero->transform());
      GameObject* item = Instantiate(*content.Template("ammo-base"), Vector3(40 * std::cos(a), 0, 40 * std::sin(a)),
                                     Quaternion::identity());
      auto* magnet = item->GetComponentInChildren<Brimvault::CollectableObjectMagnet>();
      magnet->speed = 0.001f;
      magnet->isTriggered = true;
    }
    for (int i = 0; i < 50; ++i) runtime.Frame(0.02f);  // the rewards land and settle
  }
  ~Field() { Prefs::Close(); }
};
}  // namespace

static void BM_StepWith100RewardsAnd100ItemsHoming(benchmark::State& state) {
  Field field;
  for (auto _ : state) field.runtime.Frame(0.02f);
}
BENCHMARK(BM_StepWith100RewardsAnd100ItemsHoming);
