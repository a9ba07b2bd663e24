#pragma once
// The shipped test enemy in a headless play field with real physics, and the pieces the enemy tests
// share: a room the hero plays in, and a wall.
#include <string>

#include "dungeon/Room.h"
#include "enemies/TestEnemy.h"
#include "platform/physics/Collider.h"
#include "support/PlayField.h"

class EnemyFixture : public PlayFieldTest {
 protected:
  TestEnemy& Spawn(const Vector3& at, int lifes = 3) {
    GameObject* go = Make("test-enemy", at);
    auto* e = go->GetComponent<TestEnemy>();
    e->lifes = e->curLifes = lifes;
    return *e;
  }
  /// A hand-made room of that template size, the one the hero plays in.
  Room& ActiveRoom(const Vector3& at, Vector3Int size) {
    GameObject* go = GameObject::Create("Room");
    go->transform().SetPosition(at);
    Room* room = go->AddComponent<Room>();
    room->templateSize = size;
    Room::activeRoom = room;
    return *room;
  }
  static GameObject* Wall(const Vector3& centre, const Vector3& size, const char* layer = "MainWall") {
    GameObject* w = GameObject::Create(std::string(layer) + " wall");
    w->layer = LayerMask::NameToLayer(layer);
    w->transform().SetPosition(centre);
    w->AddComponent<BoxCollider>()->SetSize(size);
    return w;
  }
};
