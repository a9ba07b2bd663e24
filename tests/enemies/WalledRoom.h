#pragma once
// A walled arena for the enemy kinds: real physics and animators, the shipped templates and controllers,
// a hero of the test's own, and walls placed where a test wants them. Draws are scripted by the tests.
#include <functional>
#include <string>
#include <vector>

#include "dungeon/RoomObj.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/core/Time.h"
#include "support/PlayField.h"

class WalledRoomTest : public PlayFieldTest {
 protected:
  WalledRoomTest() { runtime->AddSubsystem<AnimationSubsystem>(); }

  /// A wall block on "MainWall" at `at` on the floor, from a unit below it to two above (so rays along
  /// the floor meet it too).
  GameObject* Wall(const Vector3& at, const Vector3& size) {
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = LayerMask::NameToLayer("MainWall");
    wall->transform().SetPosition(at + Vector3(0, 0.5f, 0));
    wall->AddComponent<BoxCollider>()->SetSize({size.x, 3, size.z});
    return wall;
  }
  /// Four walls whose inner faces lie `half` units from `centre` on each side.
  void Room(float half, const Vector3& centre = {}) {
    const float len = 2 * half + 2;
    Wall(centre + Vector3(-half - 0.5f, 0, 0), {1, 2, len});
    Wall(centre + Vector3(half + 0.5f, 0, 0), {1, 2, len});
    Wall(centre + Vector3(0, 0, -half - 0.5f), {len, 2, 1});
    Wall(centre + Vector3(0, 0, half + 0.5f), {len, 2, 1});
  }
  /// A shipped enemy template placed and switched on as its room would do.
  template <class T>
  T& Spawn(const std::string& templateName, const Vector3& at) {
    GameObject* go = Make(templateName, at);
    go->GetComponent<RoomObj>()->activate();
    return *go->GetComponent<T>();
  }
  template <class T>
  std::vector<T*> Live() {
    return runtime->FindObjectsOfType<T>();
  }
  /// Runs frames until `done` holds, at most `seconds` of game time; returns whether it came.
  bool RunUntil(const std::function<bool()>& done, float seconds, float dt = 0.02f) {
    for (float t = 0; t < seconds; t += dt) {
      if (done()) return true;
      Step(1, dt);
    }
    return done();
  }
};
