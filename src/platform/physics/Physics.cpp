/*
 * Passes the static physics calls on to the current PhysicsWorld and settles what happens when
 * there is none: queries find nothing, while setters and steps have no effect. Rays go through the
 * same world methods as sphere casts, with a radius of zero, so both share one set of rules. Layer
 * pair settings bypass the world and live in PhysicsSettings, so they can be set before a world
 * exists.
 */
#include "platform/physics/Physics.h"

#include "platform/core/StaticResets.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Looked up afresh at each use, so no pointer outlives a change of world. Null means no world, and
// callers test for it before going further.
PhysicsWorld* World() { return PhysicsWorld::Instance(); }
}  // namespace

// These values repeat the initialisers in the class, and the two places must agree.
RESET_STATICS(Physics) {
  Physics::autoSimulation = true;
  Physics::queriesHitTriggers = true;
}

Vector3 Physics::gravity() { return World() ? World()->gravity() : PhysicsSettings::defaultGravity(); }

void Physics::SetGravity(const Vector3& g) {
  // Without a world the value is dropped, and gravity() goes on giving the default.
  if (World()) World()->SetGravity(g);
}

void Physics::Simulate(float step) {
  if (World()) World()->Simulate(step);
}

void Physics::SyncTransforms() {
  if (World()) World()->Sync();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The setting stores whether two layers collide, so the flag is turned round: ignore = true
  // stores false.
  PhysicsSettings::SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !PhysicsSettings::LayersCollide(layer1, layer2); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  if (!World()) return false;
  // Radius 0 makes the sphere cast a ray. `hit` is written only when something is found.
  return World()->SphereCastFirst(origin, 0, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  if (!World()) return {};
  return World()->SphereCastAll(origin, 0, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  if (!World()) return false;
  return World()->SphereCastFirst(origin, radius, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  if (!World()) return {};
  return World()->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  if (!World()) return {};
  return World()->OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  if (!World()) return {};
  return World()->OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
  if (!World()) return false;
  // The last argument stops the search at the first match, since one is enough here.
  return !World()->OverlapSphere(position, radius, layerMask, triggers, true).empty();
}
