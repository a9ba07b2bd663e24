/*
 * Moves the rigidbody toward a target at constant speed on physics steps, but only while activated
 * and holding a target.
 */
#include "core/bullets/MagnetBulletWorker.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void MagnetBulletWorker::Awake() { rb = GetComponent<Rigidbody>(); }

void MagnetBulletWorker::OnDisable() {
  react = false;
  target = nullptr;
}

// A target offered before Activate is ignored. Deactivate keeps the target, and only disabling
// clears it for the next one.
void MagnetBulletWorker::Setup(Transform* newTarget) {
  if (react && !target) target = newTarget;
}

void MagnetBulletWorker::FixedUpdate() {
  if (!react || !target || !rb) return;
  const Vector3 p = rb->position();
  rb->MovePosition(p + (target->position() - p).normalized() * speed * Time::fixedDeltaTime());
}

REGISTER_COMPONENT(MagnetBulletWorker, "MagnetBulletWorker");
