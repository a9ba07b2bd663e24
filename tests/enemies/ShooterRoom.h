#pragma once
// A walled room of real physics for the shooting enemies, with the shipped templates and controllers: a
// floor, four walls 24 apart, walls placed by the test, and the shots counted from the log.
#include <cmath>
#include <string>

#include "dungeon/RoomObj.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFixture.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "progression/SaveMeSystem.h"

class ShooterRoomTest : public EnemyFixture {
 protected:
  ShooterRoomTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    Wall({0, -0.5f, 0}, {30, 1, 30}, "Default");  // the floor
    for (float side : {-12.5f, 12.5f}) {
      Wall({side, 1, 0}, {1, 2, 26});
      Wall({0, 1, side}, {26, 2, 1});
    }
    SaveMeSystem::isActive = false;
  }
  ~ShooterRoomTest() override { SaveMeSystem::isActive = false; }

  /// A wall piece (the walls' layer) standing on the floor.
  GameObject* WallAt(const Vector3& center, const Vector3& size = {1, 2, 4}) {
    return Wall({center.x, 1, center.z}, {size.x, 2, size.z});
  }
  /// An enemy from its shipped template, activated as its room does and settled on the floor.
  template <class T>
  T& Place(const std::string& templateName, const Vector3& at) {
    GameObject* go = Make(templateName, at);
    go->GetComponent<RoomObj>()->activate();
    Steps(25);
    return *go->GetComponent<T>();
  }
  /// Holds the enemy's body on a whole-numbered spot, so that distances to it are exact.
  void Pin(Enemy& e) {
    auto* rb = e.GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    const Vector3 at = e.transform().position();
    rb->SetPosition({std::round(at.x), at.y, std::round(at.z)});
  }
  /// The hero at the enemy's height, `dx` along x from it, held there (the floor would lift it).
  Control& HeroBeside(const Enemy& e, float dx, float dz = 0) {
    const Vector3 at = e.transform().position();
    Control& hero = MakeHero({at.x + dx, at.y, at.z + dz});
    hero.GetComponent<Rigidbody>()->SetIsKinematic(true);
    return hero;
  }
  /// Log lines holding the fragment (the enemies log each shot).
  int Logged(const std::string& fragment) const {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.text.find(fragment) != std::string::npos;
    return n;
  }
};
