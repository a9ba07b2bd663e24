#pragma once
// A walled room with real physics and animators, the shipped enemy templates and controllers, and a
// hero: the enemies' tests fight in it. The room is 16 by 12 units round the origin and is the active
// room, so placed enemies clamp to it.
#include <string>

#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "dungeon/Wall.h"
#include "enemies/Enemy.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "support/PlayField.h"

class ArenaRoomTest : public PlayFieldTest {
 protected:
  ArenaRoomTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    GameObject* roomObject = GameObject::Create("Room");
    roomObject->transform().SetPosition({0.5f, 0, 0.5f});
    room = roomObject->AddComponent<Room>();
    room->templateSize = Vector3Int(16, 0, 12);
    Room::activeRoom = room;
    MakeBox("Floor", {0, -0.5f, 0}, {16, 1, 12}, "Default");
    MakeWall({0, 1, 6.5f}, {18, 2, 1});
    MakeWall({0, 1, -6.5f}, {18, 2, 1});
    MakeWall({8.5f, 1, 0}, {1, 2, 12});
    MakeWall({-8.5f, 1, 0}, {1, 2, 12});
  }

  GameObject* MakeBox(const std::string& name, const Vector3& at, const Vector3& size, const std::string& layer) {
    GameObject* box = GameObject::Create(name);
    box->layer = LayerMask::NameToLayer(layer);
    box->transform().SetPosition(at);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
  }
  /// A wall piece on `layer` ("MainWall" is what the enemies' wall tests see).
  GameObject* MakeWall(const Vector3& at, const Vector3& size, const std::string& layer = "MainWall") {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetActive(false);
    wall->layer = LayerMask::NameToLayer(layer);
    wall->transform().SetPosition(at);
    BoxCollider* box = wall->AddComponent<BoxCollider>();
    box->SetSize(size);
    GameObject* block = GameObject::Create("Block", &wall->transform());
    Wall* w = wall->AddComponent<Wall>();
    w->cols.emplace_back(box);
    w->possibleBlocks.emplace_back(block);
    wall->SetActive(true);
    w->activate();  // placed objects start with their colliders off until their room switches them on
    return wall;
  }
  /// An enemy from its shipped template, switched on as a room does it.
  template <class T>
  T& MakeEnemy(const std::string& templateName, const Vector3& at) {
    GameObject* enemy = Make(templateName, at);
    for (RoomObj* placed : enemy->GetComponentsInChildren<RoomObj>(true)) placed->activate();
    return *enemy->GetComponent<T>();
  }
  /// The current state of the animator on the object at `path` below the enemy.
  static std::string State(const Component& enemy, const std::string& path) {
    GameObject* o = enemy.transform().Find(path) ? &enemy.transform().Find(path)->gameObject() : nullptr;
    Animator* a = o ? o->GetComponent<Animator>() : nullptr;
    return a ? a->GetCurrentAnimatorStateInfo().name : std::string();
  }

  Room* room = nullptr;
};
