#pragma once
// A headless game runtime with physics and the shipped content's templates, and a hero of its own: a
// body tagged "Player" with full lives, and an effect player, for the pick-up and reward tests.
#include <optional>
#include <string>

#include "core/GameTest.h"
#include "core/hero/Control.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "services/SFXManager.h"

class PlayFieldTest : public GameTest {
 protected:
  PlayFieldTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    runtime->AddSubsystem<AudioSubsystem>();
    Scenes({{"game", nullptr}});
    Enter("game");
    GameObject* effects = GameObject::Create("Effects");
    effects->AddComponent<AudioSource>()->playOnAwake = false;
    effects->AddComponent<SFXManager>();
  }
  /// A hero at the position: a body on the layer "Player", tagged so, with `colliders` spheres.
  Control& MakeHero(const Vector3& at, int colliders = 1) {
    GameObject* hero = GameObject::Create("Hero");
    hero->SetActive(false);
    hero->tag = "Player";
    hero->layer = LayerMask::NameToLayer("Player");
    hero->transform().SetPosition(at);
    hero->AddComponent<Rigidbody>()->SetUseGravity(false);
    for (int i = 0; i < colliders; ++i) {
      GameObject* part = GameObject::Create("Part", &hero->transform());
      part->tag = "Player";
      part->layer = hero->layer;
      part->AddComponent<SphereCollider>()->SetRadius(0.4f);
    }
    Control* c = hero->AddComponent<Control>();
    hero->SetActive(true);
    c->ResetLifeProperties();
    return *c;
  }
  GameObject* Make(const std::string& templateName, const Vector3& at) {
    return Instantiate(*content->Template(templateName), at, Quaternion::identity());
  }
  /// Runs physics steps (one frame each).
  void Steps(int n) { Step(n, 0.02f); }

  std::optional<ContentLoader> content;
};
