/*
 * Keeps a placed object inert until its room is ready. Awake makes the body kinematic and turns
 * the colliders off, init hangs the object under its room, and activate undoes what Awake did, so
 * it has to come last.
 */
#include "dungeon/RoomObj.h"

#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(RoomObj, "RoomObj");

// An empty list is only reported: both callers ignore the result and carry on, their collider
// loops then doing nothing.
bool RoomObj::HasColliders() const {
  if (!cols.empty()) return true;
  Log::Error("there is no colliders on object ({}). did you forget to add it to the array?", gameObject().name);
  return false;
}

void RoomObj::Awake() {
  HasColliders();
  // A body assigned in the content wins over the search, and an object may have none at all.
  if (!rb) rb = GetComponent<Rigidbody>();
  if (rb) rb->SetIsKinematic(true);
  // The enemy test scene keeps placed enemies alive from the start.
  if (SceneManager::activeSceneName() == "05 Enemies") return;
  for (const Ref<Collider>& c : cols) {
    if (c) c->SetEnabled(false);
  }
}

void RoomObj::init(Room* owner, LevelSetting) {
  ownerRoom = owner;
  if (owner) transform().SetParent(&owner->transform(), true);
}

void RoomObj::activate() {
  HasColliders();
  if (rb) rb->SetIsKinematic(false);
  for (const Ref<Collider>& c : cols) {
    if (c) c->SetEnabled(true);
  }
}

void RoomObj::Describe(Fields<RoomObj>& f) {
  f("objType", &RoomObj::type);
  f("cols", &RoomObj::cols);
  f("rb", &RoomObj::rb);
}
