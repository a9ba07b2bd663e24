/*
 * Provides scalar easing, wrapping and angle helpers. Repeat does the wrapping: PingPong folds its
 * result, and DeltaAngle and LerpAngle use it to find the shorter way round the circle. SmoothDamp
 * alone carries state, in a velocity that the caller keeps between calls.
 */
#include "platform/math/Mathf.h"


namespace Mathf {

bool Approximately(float a, float b) {
  // The tolerance grows with the larger value; the fixed floor lets 0 equal 0, as the comparison
  // is strict.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Floor makes negative input wrap upwards: -30 over 360 gives 330. Length must not be zero.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  // Wraps over a there-and-back trip: with length 3, t = 4 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Steps along the unwrapped angle, so 350 towards 10 by 5 gives 355, and results may pass 360.
  return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the target closer: from 0 to 10 with maxChange 4, the working target
  // becomes 4.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

void SinCosDegrees(double degrees, double& s, double& c) {
  const double quarter = degrees / 90.0;
  if (quarter == std::floor(quarter) && std::fabs(quarter) < 1e9) {
    static constexpr double kSin[4] = {0, 1, 0, -1};
    static constexpr double kCos[4] = {1, 0, -1, 0};
    const long long k = static_cast<long long>(quarter);
    // Adding 4 keeps the index in 0..3 for negative angles: -90 gives k = -1, i = 3, so sine -1
    // and cosine 0.
    const int i = static_cast<int>(((k % 4) + 4) % 4);
    s = kSin[i];
    c = kCos[i];
    return;
  }
  const double r = degrees * (3.14159265358979323846 / 180.0);
  s = std::sin(r);
  c = std::cos(r);
}

}  // namespace Mathf
