/*
 * Checks the engine's math against worked values: rotations, rounding, smoothing, vector helpers
 * and boxes. Rotations are mostly tested by turning a known axis and comparing the resulting
 * vector, which fixes the sign and order conventions that other code relies on. Results that pass
 * through trigonometry or several float steps get a tolerance, while exact comparisons mark values
 * that must come out without rounding error.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, YawTurnsForwardTowardPlusX) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3(1, 0, 0));
  const float phi = 30.0f;
  // A yaw of phi sends forward to (sin phi, 0, cos phi), so 30 degrees gives about (0.5, 0,
  // 0.866).
  ExpectNear(Quaternion::Euler(0, phi, 0) * Vector3::forward(),
             Vector3(std::sin(phi * Mathf::Deg2Rad), 0, std::cos(phi * Mathf::Deg2Rad)));
  // Pitch down by +x turns forward toward -y; roll by +z turns right toward +y.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3(0, -1, 0));
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3(0, 1, 0));
}

TEST(Math, EulerOrderIsZThenXThenY) {
  // The rightmost factor acts on a vector first: roll by 10 about z, then pitch by 25 about x,
  // then yaw by 40 about y.
  const Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 10);
  EXPECT_TRUE(Quaternion::Euler(25, 40, 10) == composed);
}

TEST(Math, EulerReadBack) {
  struct Case {
    Vector3 in, out;
  };
  // Angles read back in the range from 0 up to 360, so -90 returns as 270 and 360 as 0. A pitch of
  // 180 returns as yaw 180 with roll 180, which is the same rotation written with a level pitch.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{0, 180, 0}, {0, 180, 0}},   {{0, -90, 0}, {0, 270, 0}},
      {{0, 360, 0}, {0, 0, 0}},     {{180, 0, 0}, {0, 180, 180}}, {{30, 45, 60}, {30, 45, 60}},
      {{0, 0, 180}, {0, 0, 180}},   {{-30, 0, 0}, {330, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    ExpectNear(e, c.out, 1e-3f);
    // The tolerance above would let a yaw of -0.0005 pass for 0; these bounds do not.
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 360.0f);
  }
  // These yaws must come back exactly, with no tolerance.
  EXPECT_EQ(Quaternion::Euler(0, 180, 0).eulerAngles().y, 180.0f);
  EXPECT_EQ(Quaternion::Euler(0, 0, 0).eulerAngles().y, 0.0f);
  EXPECT_EQ(Quaternion::Euler(0, 90, 0).eulerAngles().y, 90.0f);
}

TEST(Math, RoundToIntHalvesToEven) {
  const std::pair<float, int> cases[] = {{7.5f, 8}, {6.5f, 6}, {88.5f, 88}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
}

TEST(Math, SmoothDampMatchesTheCriticallyDampedRule) {
  // smoothTime 0.3, dt 0.02: omega = 6.667, x = 0.1333, decay = 1 / (1 + x + 0.48x^2 + 0.235x^3)
  float velocity = 0;
  const float out = Mathf::SmoothDamp(0, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
  // Worked in double: decay is about 0.8753 and temp is -1.3333, so the value moves from 0 to 10 -
  // 11.3333 * 0.8753, about 0.08, and the velocity becomes about 7.78.
  const double x = 2.0 / 0.3 * 0.02;
  const double decay = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
  const double change = -10, temp = (0 + 2.0 / 0.3 * change) * 0.02;
  EXPECT_NEAR(out, 10 + (change + temp) * decay, 1e-4);
  EXPECT_NEAR(velocity, (0 - 2.0 / 0.3 * temp) * decay, 1e-3);
  // It never overshoots and reaches the target.
  float v = 0, p = 0;
  // The velocity is carried from call to call. 500 steps of 0.02 make 10 seconds, over thirty
  // smoothing times, so the value has settled by the end.
  for (int i = 0; i < 500; ++i) {
    p = Mathf::SmoothDamp(p, 10, v, 0.3f, Mathf::Infinity, 0.02f);
    ASSERT_LE(p, 10.0f);
  }
  EXPECT_NEAR(p, 10.0f, 1e-3);
  // The speed limit holds.
  float v2 = 0;
  // At 5 units per second, a step of 0.1 s may cover at most 0.5.
  const float limited = Mathf::SmoothDamp(0, 100, v2, 1.0f, 5.0f, 0.1f);
  EXPECT_LE(limited, 0.5f + 1e-4f);
  Vector3 vel;
  // Moving along x alone, the vector form must agree with the scalar result above.
  const Vector3 moved = Vector3::SmoothDamp({0, 0, 0}, {10, 0, 0}, vel, 0.3f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(moved.x, out, 1e-4);
}

TEST(Math, VectorRules) {
  ExpectNear(Vector3::Reflect({1, 0, 0}, {-1, 0, 0}), {-1, 0, 0});
  ExpectNear(Vector3::Reflect({1, 0, -1}, {0, 0, 1}), {1, 0, 1});
  // A zero vector has no direction; normalizing it gives zero rather than a division by zero.
  EXPECT_EQ(Vector3().normalized().sqrMagnitude(), 0.0f);
  EXPECT_EQ(Vector2().normalized().sqrMagnitude(), 0.0f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4);
  EXPECT_EQ(Vector3::Angle({0, 0, 0}, {0, 0, 1}), 0.0f);
  // The sign follows the axis: forward to right about up is positive, like yaw, and the reverse is
  // negative.
  EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4);
  EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4);
  ExpectNear(Vector3::Cross({0, 1, 0}, {0, 0, 1}), {1, 0, 0});
  // The short way round is taken across the wrap: 350 to 10 is +20, not -340.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-5);
  EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20.0f, 1e-5);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
  // The fraction is clamped to 1, so 2 gives the end value 10 and not 20.
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
}

TEST(Math, RotationBuilders) {
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::up(), {0, 1, 0});
  EXPECT_NEAR(Quaternion::LookRotation({1, 0, 0}).eulerAngles().y, 90.0f, 1e-3);
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, -1}) * Vector3::right(), {0, 0, -1});
  // Opposite vectors have a zero cross product and so no unique turning axis; a half turn must
  // still come out.
  ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3::right(), {-1, 0, 0});
  ExpectNear(Quaternion::AngleAxis(90, {0, 1, 0}) * Vector3::forward(), {1, 0, 0});
  const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3);
  ExpectNear(Quaternion::Inverse(Quaternion::Euler(10, 20, 30)) * (Quaternion::Euler(10, 20, 30) * Vector3(1, 2, 3)),
             {1, 2, 3}, 1e-4f);
}

TEST(Math, Bounds) {
  // The second argument is the full size, so 2 reaches 1 to either side of the center, and a point
  // on the corner counts as inside.
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({1.1f, 0, 0}));
  b.Encapsulate(Vector3(3, 0, 0));
  // Taking in x = 3 moves only the upper x side; the other sides stay.
  ExpectNear(b.min(), {-1, -1, -1});
  ExpectNear(b.max(), {3, 1, 1});
}
