/*
 * Builds a pick-up's physics in Awake, tosses it in Start if asked, and turns trigger contacts
 * into a Collect call. TryCollect filters the contacts; Collect is virtual, so a derived pick-up
 * can grant its reward and then call this version to play the effects and destroy the object.
 */
#include "core/pickups/CollectableObject.h"

#include "core/hero/Control.h"
#include "dungeon/Room.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/services/Random.h"
#include "progression/SaveMeSystem.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(Brimvault::CollectableObject, "CollectableObject");

namespace Brimvault {

void CollectableObject::Describe(Fields<CollectableObject>& f) {
  f("radius", &CollectableObject::radius);
  f("usePhysics", &CollectableObject::usePhysics);
  f("forcePower", &CollectableObject::forcePower);
  f("verticalForce", &CollectableObject::verticalForce);
  f("sfxCollect", &CollectableObject::sfxCollect);
  f("fxCollectPref", &CollectableObject::fxCollectPref);
}

void CollectableObject::Awake() {
  Initialize();
  Parented();
}

void CollectableObject::Initialize() {
  // An authored sphere, on this object or a child, is reused, though its radius and trigger flag
  // are overwritten.
  SphereCollider* sphere = GetComponentInChildren<SphereCollider>(true);
  if (!sphere) sphere = gameObject().AddComponent<SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(true);
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) body = gameObject().AddComponent<Rigidbody>();
  body->SetIsKinematic(!usePhysics);
  body->SetUseGravity(usePhysics);
  // Added to the body's existing constraints rather than replacing them.
  body->SetConstraints(body->constraints() | RigidbodyConstraints::FreezeRotation);
  rb = body;
}

void CollectableObject::Parented() {
  if (Room::activeRoom) transform().SetParent(&Room::activeRoom->transform());
}

void CollectableObject::Start() {
  if (!usePhysics || !rb) return;
  const Vector3 toss(Random::Range(-1.0f, 1.0f), verticalForce, Random::Range(-1.0f, 1.0f));
  // Normalising makes forcePower alone set the strength; verticalForce and the random sides only
  // set the direction.
  rb->AddForce(toss.normalized() * forcePower, ForceMode::Impulse);
}

void CollectableObject::TryCollect(Collider& other) {
  if (isCollected || !other.GetComponentInParent<Control>()) return;
  if (!Control::isAlive() || SaveMeSystem::isActive) return;
  Collect();
}

void CollectableObject::Collect() {
  // Set first, so further contacts before the object is gone are refused by TryCollect.
  isCollected = true;
  if (fxCollectPref) Instantiate(*fxCollectPref, transform().position(), Quaternion::identity());
  if (sfxCollect) SFXManager::PlaySFX(sfxCollect);
  Destroy(&gameObject());
}

}  // namespace Brimvault
