/*
 * Tosses a dropped reward with a single physics impulse, and does nothing when there is no rigid
 * body to push.
 */
#include "progression/KillRewardController.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Transform.h"
#include "platform/services/Random.h"

REGISTER_COMPONENT(KillRewardController, "KillRewardController");

void KillRewardController::Fly(const Vector3& direction) {
  if (isRewarded || !rb) return;
  // A zero direction still tosses: (0, 0.4, 0) normalises to the reward's own straight up.
  const Vector3 toss = transform().TransformDirection(Vector3(direction.x, kLift, direction.z)).normalized();
  rb->AddForce(toss * Random::Range(minPower, maxPower), ForceMode::Impulse);
}
