/*
 * Builds the small world that the gun tests shoot in and gives them helpers to fill it and look at
 * it. The constructor resets the shared static state, then makes the sound objects, the muzzle and
 * the gun, but no bullets. Arm() adds those by giving a bullet manager one template and running a
 * frame, so it must come before Live() or anything else that reads the manager. Walls, a floor and
 * recording enemies are placed on demand, and Sounds() reads what the mixer has just started.
 */
#pragma once
// A headless level with physics, a sound player, a bullet manager holding a base-bullet template, and the
// gun's muzzle at (0, 0.5, 0) facing +x.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bullets/BulletAnimator.h"
#include "core/bullets/BulletBase.h"
#include "core/bullets/BulletManager.h"
#include "core/bullets/BulletSkinRotator.h"
#include "core/hero/Control.h"
#include "core/gun/DoubleBarrel.h"
#include "core/bullets/MagnetBulletWorker.h"
#include "core/bullets/PickUpItem.h"
#include "dungeon/Room.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "progression/SaveMeSystem.h"
#include "services/BrimvaultAnalitycs.h"
#include "services/SFXManager.h"
#include "support/Headless.h"

/// An enemy that remembers every typed hit.
class RecordingEnemy : public Enemy {
 public:
  std::vector<std::pair<int, BulletType>> hits;
  void Awake() override { curLifes = lifes; }  // as every kind does when it is made
  // Only records: curLifes is left alone, so a target outlives what hits it and a repeated hit
  // shows up as another entry.
  void Hit(int damage, BulletType type) override { hits.emplace_back(damage, type); }
};

class GunTest : public HeadlessTest {
 protected:
  GunTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    mixer = &runtime->AddSubsystem<AudioSubsystem>();
    // These flags, the lives and the active room are static and outlive a single test, so each
    // test has to start from known values.
    SaveMeSystem::isActive = SaveMeSystem::shotWasDone = SaveMeSystem::alreadyUsed = false;
    Control::lifes = 0;
    Room::activeRoom = nullptr;

    GameObject* sfx = GameObject::Create("SFX");
    sfx->AddComponent<AudioSource>()->playOnAwake = false;
    sfx->AddComponent<SFXManager>();
    dryShot = Clip("dry");

    muzzle = GameObject::Create("Muzzle");
    muzzle->transform().SetPosition({0, 0.5f, 0});
    muzzle->transform().SetForward(Vector3::right());
    gun = GameObject::Create("Gun")->AddComponent<DoubleBarrel>();
    gun->muzzle = &muzzle->transform();
    gun->dryShotSFX = dryShot;
  }

  // The samples are all zero because tests compare clips by name only, through Sounds().
  static std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(4000, 0.0f));
  }

  /// A base-bullet template: trigger on the body, a small solid sphere below it that rests on floors.
  Brimvault::Bullet* Template(float speed, float range) {
    GameObject* root = runtime->NewObject("Bullet", std::make_unique<Transform>(), &runtime->prototypeScene());
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(true);
    root->AddComponent<SphereCollider>()->SetRadius(0.3f);
    root->GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto* b = root->AddComponent<Brimvault::BulletBase>();
    b->properties.speed = speed;
    b->properties.distanceMax = range;
    b->abilityFirst = Brimvault::BulletAbilityType::RedirectToEnemy;
    b->abilitySecond = Brimvault::BulletAbilityType::RedirectToPlayer;
    for (int t : {5, 10, 20}) b->ammoProperties.ranks.push_back({t});
    root->AddComponent<Animator>()->SetController(AnimatorController::FromJson(
        Json::parse(R"({"parameters": [{"name": "idle", "type": "bool"}], "states": [{"name": "Fly"}]})"), "bullet"));
    root->AddComponent<Brimvault::BulletAnimator>();
    root->AddComponent<MagnetBulletWorker>();
    auto* pick = root->AddComponent<PickUpBullet>();
    pick->bullet = b;
    pick->baseGO = root;
    GameObject* body = GameObject::Create("Body", &root->transform());
    body->layer = LayerMask::NameToLayer("PlayerBullet");
    body->AddComponent<SphereCollider>()->SetRadius(0.15f);
    GameObject::Create("Skin", &root->transform())->AddComponent<BulletSkinRotator>();
    return b;
  }

  /// The manager with the two live bullets made from a template.
  void Arm(float speed = 5, float range = 10) {
    // The template list is filled before the frame runs, so the manager has it when it makes the
    // live bullets, and a test can count or fetch them as soon as this returns.
    manager = GameObject::Create("Manager")->AddComponent<Brimvault::BulletManager>();
    manager->bulletPrefs = {Template(speed, range)};
    Step(1);
  }
  // Needs Arm() first, because manager is null until then. The index is not checked here.
  Brimvault::Bullet& Live(int i) const { return *manager->currentBullets()[i]; }

  // The position is the middle of the box, so a face lies half the size away from it: centre x 1.5
  // with width 1 puts the near face at x = 1.
  static GameObject* WallAt(const Vector3& centre, const Vector3& size, const char* layer = "MainWall") {
    GameObject* w = GameObject::Create(std::string(layer) + "Wall");
    w->layer = LayerMask::NameToLayer(layer);
    w->transform().SetPosition(centre);
    w->AddComponent<BoxCollider>()->SetSize(size);
    return w;
  }
  // One unit thick and centred at -0.5, so its top is at y = 0, half a unit below the gun's
  // muzzle.
  static GameObject* Floor() { return WallAt({0, -0.5f, 0}, {100, 1, 100}, "Default"); }

  RecordingEnemy* Target(const Vector3& at, const char* tag = "Enemy") {
    GameObject* go = GameObject::Create("Target");
    go->tag = tag;
    go->layer = LayerMask::NameToLayer("Enemy");
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->SetIsTrigger(true);
    // At y = 0.5 the box reaches from -0.5 to 1.5, so it is hit by shots flying at height 0.5 and
    // at height 0.
    go->GetComponent<BoxCollider>()->SetSize({0.5f, 2, 0.5f});
    return go->AddComponent<RecordingEnemy>();
  }

  /// Clips the mixer started since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    // A start is recognised by a one-shot voice whose time is still 0. Once its time has moved on,
    // the voice is no longer listed.
    for (const auto& v : mixer->activeVoices()) {
      if (v.oneShot && v.time == 0) out.push_back(v.clip->name());
    }
    return out;
  }

  AudioSubsystem* mixer = nullptr;
  std::shared_ptr<const AudioClip> dryShot;
  GameObject* muzzle = nullptr;
  DoubleBarrel* gun = nullptr;
  Brimvault::BulletManager* manager = nullptr;
};
