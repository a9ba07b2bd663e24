/*
 * Eases a vector towards a target in the way Mathf::SmoothDamp does for a scalar, with a velocity
 * that the caller passes back on the next call.
 */
#include "platform/math/Vector3.h"

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // One critically damped spring on the whole vector, clamped by length rather than per axis.
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const Vector3 originalTarget = target;
  // Shortening the whole vector keeps its direction, so the speed limit does not bend the path.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // Positive when the output lies beyond the target as seen from the start.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Vector3();
  }
  return output;
}

