/*
 * Gives a splash its one-off push and spin as it starts, and spawns such splashes, unrotated, at
 * the spawner's position.
 */
#include "core/effects/Blood.h"

#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"

REGISTER_COMPONENT(Blood, "Blood");
REGISTER_COMPONENT(BloodControl, "BloodControl");

void Blood::Start() {
  auto* body = GetComponent<Rigidbody>();
  if (!body) return;
  body->AddForce(Vector3::up() * power, ForceMode::Impulse);
  // The torque is about the object's own axis, with a strength drawn anew for each splash, so they
  // do not all spin alike.
  body->AddRelativeTorque(Vector3::back() * Random::Range(0.5f, 1.0f), ForceMode::Impulse);
  Destroy(&gameObject(), 2);
}

void BloodControl::Hit() {
  if (pref) Instantiate(*pref, transform().position(), Quaternion::identity());
}
