/*
 * Prepares the magnet's body, sphere and references at start, then waits for a "Player" contact.
 * That contact sets isTriggered, which nothing here clears, so the pull goes on after the hero
 * leaves the sphere. Each physics step moves the parent pick-up's body, mainRB, and not the
 * magnet's own.
 */
#include "core/pickups/CollectableObjectMagnet.h"

#include "core/hero/Control.h"
#include "core/pickups/CollectableObject.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

REGISTER_COMPONENT(Brimvault::CollectableObjectMagnet, "CollectableObjectMagnet");

namespace Brimvault {

void CollectableObjectMagnet::LateInitialize() {
  if (Control::instance) playerTransform = &Control::instance->transform();
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) body = gameObject().AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  if (auto* pickUp = GetComponentInParent<CollectableObject>()) mainRB = pickUp->rb;
  SphereCollider* sphere = GetComponent<SphereCollider>();
  if (!sphere) sphere = gameObject().AddComponent<SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(true);
  // An unknown layer name gives a negative index, and the object then keeps the layer it has.
  if (const int layer = LayerMask::NameToLayer("PlayerRadar"); layer >= 0) gameObject().layer = layer;
  if (playWithoutLanding) isLanded = true;
}

void CollectableObjectMagnet::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) isTriggered = true;
}

void CollectableObjectMagnet::FixedUpdate() {
  if (!isTriggered || !Control::isAlive() || !mainRB || !playerTransform) return;
  const Vector3 at = mainRB->position();
  // The direction is normalized, so the pace does not depend on distance: speed 1 with a 0.02 s
  // step moves the pick-up 0.02 units.
  mainRB->MovePosition(at + (playerTransform->position() - at).normalized() * speed * Time::fixedDeltaTime());
}

}  // namespace Brimvault
