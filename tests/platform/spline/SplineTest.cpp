/*
 * Checks points and directions on a Bezier path, the rules that tie control points together, and
 * an object moving along the path, against values worked out by hand. GoogleTest builds a fresh
 * fixture, and so a new spline, for each test. Inside a test the steps build on each other: an
 * edit leaves the spline changed for the expectations after it, so reordering them changes the
 * numbers.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/SplineWalker.h"
#include "support/Headless.h"

namespace {

using Mode = BezierControlPointMode;

// Compares axis by axis, so tol bounds each component, not the distance, and a NaN fails because
// its comparisons are false. The result carries both vectors into the failure text.
testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                     << b.y << ", " << b.z << ")";
}

class SplineTest : public HeadlessTest {
 protected:
  BezierSpline& spline = *GameObject::Create("Path")->AddComponent<BezierSpline>();

  /// Two curves, with a kink at the joint: (0,0,0) (1,2,0) (3,2,0) (4,0,0) | (5,-1,0) (7,-2,0) (8,0,0)
  void TwoCurves() {
    // Curves share their joints, so two curves take 2 * 3 + 1 = 7 points, and the three modes
    // belong to joints 0, 3 and 6. Free lets the path reach point 3 along (1, -2) and leave along
    // (1, -1).
    spline.Assign({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {5, -1, 0}, {7, -2, 0}, {8, 0, 0}},
                  {Mode::Free, Mode::Free, Mode::Free});
  }
};

TEST_F(SplineTest, PointAndDirectionOnAKnownCurve) {
  TwoCurves();
  // Curve 1 at its middle: (P0 + 3 P1 + 3 P2 + P3) / 8 and 3/4 (P2 + P3 - P0 - P1).
  EXPECT_TRUE(Near(spline.GetPoint(0.25f), {2, 1.5f, 0}));
  EXPECT_TRUE(Near(spline.GetVelocity(0.25f), {4.5f, 0, 0}));
  EXPECT_TRUE(Near(spline.GetPoint(0.75f), {6, -1.125f, 0}));
  EXPECT_TRUE(Near(spline.GetDirection(0.5f), Vector3(1, -1, 0).normalized()));  // the joint, from P4 - P3
  EXPECT_TRUE(Near(spline.GetPoint(0), {0, 0, 0}));
  EXPECT_TRUE(Near(spline.GetPoint(-3), {0, 0, 0}));
  // Progress 1 must give the end of the last curve, not the start of a third one.
  EXPECT_TRUE(Near(spline.GetPoint(1), {8, 0, 0}));
  EXPECT_TRUE(Near(spline.GetPoint(7), {8, 0, 0}));

  // World space: moved to (10, 0, 0) and turned 90° about y, which takes +x to -z.
  spline.transform().SetPosition({10, 0, 0});
  spline.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  // Turned first, then moved: (2, 1.5, 0) becomes (0, 1.5, -2), then (10, 1.5, -2). A direction is
  // turned but not moved.
  EXPECT_TRUE(Near(spline.GetPoint(0.25f), {10, 1.5f, -2}));
  EXPECT_TRUE(Near(spline.GetDirection(0.25f), {0, 0, -1}));
}

TEST_F(SplineTest, JointModesHoldWhenPointsMove) {
  TwoCurves();
  // Setting the mode already moves a point: the far handle becomes 2 * joint - near handle, (8, 0,
  // 0) - (3, 2, 0) = (5, -2, 0).
  spline.SetControlPointMode(3, Mode::Mirrored);
  EXPECT_TRUE(Near(spline.GetControlPoint(4), {5, -2, 0})) << "the handle after the joint mirrors the one before";
  spline.SetControlPoint(4, {6, 1, 0});
  EXPECT_TRUE(Near(spline.GetControlPoint(2), {2, -1, 0})) << "moving the far handle moves the near one";
  spline.SetControlPoint(3, {4, 10, 0});
  EXPECT_TRUE(Near(spline.GetControlPoint(2), {2, 9, 0}));
  EXPECT_TRUE(Near(spline.GetControlPoint(4), {6, 11, 0})) << "a joint carries its handles";

  spline.SetControlPointMode(3, Mode::Aligned);
  spline.SetControlPoint(2, {4, 13, 0});  // 3 above the joint
  // Both are copies, so after still holds the aligned handle when the Free check below compares
  // against it.
  const Vector3 joint = spline.GetControlPoint(3), after = spline.GetControlPoint(4);
  EXPECT_TRUE(Near((after - joint).normalized(), {0, -1, 0})) << "points away along the same line";
  EXPECT_NEAR(Vector3::Distance(after, joint), std::sqrt(5.0f), 1e-4f) << "keeps its own length";

  spline.SetControlPointMode(3, Mode::Free);
  spline.SetControlPoint(2, {0, 0, 0});
  EXPECT_TRUE(Near(spline.GetControlPoint(4), after));
}

TEST_F(SplineTest, EndJointsOfAnOpenSplineAreNeverEnforced) {
  TwoCurves();
  spline.SetControlPointMode(0, Mode::Mirrored);
  // If the two ends were one joint, mirroring would send point 5 to (0, -5, 0).
  spline.SetControlPoint(1, {0, 5, 0});
  EXPECT_TRUE(Near(spline.GetControlPoint(5), {7, -2, 0}));
  EXPECT_TRUE(Near(spline.GetControlPoint(6), {8, 0, 0}));
}

TEST_F(SplineTest, AddCurveAndLoop) {
  // Set before AddCurve, because the new end joint takes over the mode found at the old one.
  spline.SetControlPointMode(3, Mode::Mirrored);
  spline.AddCurve();
  ASSERT_EQ(spline.ControlPointCount(), 7);
  EXPECT_EQ(spline.CurveCount(), 2);
  EXPECT_TRUE(Near(spline.GetControlPoint(6), {7, 0, 0}));
  EXPECT_EQ(spline.GetControlPointMode(6), Mode::Mirrored) << "takes the previous end joint's mode";

  spline.SetControlPointMode(0, Mode::Mirrored);
  spline.SetLoop(true);
  spline.SetControlPoint(6, {0, 0, 3});
  EXPECT_TRUE(Near(spline.GetControlPoint(0), {0, 0, 3})) << "a loop's ends are one joint";
  spline.SetControlPoint(1, {1, 1, 3});
  EXPECT_TRUE(Near(spline.GetControlPoint(5), {-1, -1, 3})) << "and its handles mirror across the seam";

  spline.Reset();
  EXPECT_EQ(spline.ControlPointCount(), 4);
  EXPECT_FALSE(spline.loop());
  EXPECT_THROW(spline.GetControlPoint(4), std::out_of_range);
  EXPECT_THROW(spline.Assign({{0, 0, 0}, {1, 0, 0}}, {Mode::Free}), std::invalid_argument);
}

TEST_F(SplineTest, WalkerFollowsThePathByMode) {
  TwoCurves();
  GameObject* walkerObject = GameObject::Create("Book");
  SplineWalker& walker = *walkerObject->AddComponent<SplineWalker>();
  walker.spline = &spline;
  walker.duration = 2;
  walker.SetProgress(0.25f);
  EXPECT_TRUE(Near(walkerObject->transform().position(), {2, 1.5f, 0})) << "placed at once";

  // With a duration of 2 s, progress grows by seconds / 2. From 0.5, 1.4 s leads to 1.2, which
  // Loop wraps to 0.2 and PingPong folds back to 0.8; 3.4 s leads to 2.2, one full trip there and
  // back plus 0.2, so the walk is forward again.
  struct Case {
    SplineWalkerMode mode;
    float start, seconds, progress;
    bool forward;
  } cases[] = {
      {SplineWalkerMode::Once, 0.5f, 0.4f, 0.7f, true},
      {SplineWalkerMode::Once, 0.5f, 3.0f, 1.0f, true},
      {SplineWalkerMode::Loop, 0.5f, 1.4f, 0.2f, true},
      {SplineWalkerMode::PingPong, 0.5f, 1.4f, 0.8f, false},
      {SplineWalkerMode::PingPong, 0.5f, 3.4f, 0.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " after " << c.seconds << " s");
    walker.mode = c.mode;
    // The cases share one walker. The last one ends at 0.2 only if it starts forward, although the
    // case before it finished going backward.
    walker.SetProgress(c.start);
    Step(1, 0);  // runs the pending Start without moving
    Step(1, c.seconds);
    EXPECT_NEAR(walker.progress, c.progress, 1e-4f);
    EXPECT_EQ(walker.goingForward(), c.forward);
    EXPECT_TRUE(Near(walkerObject->transform().position(), spline.GetPoint(c.progress)));
  }

  walker.SetEnabled(false);
  walker.SetProgress(0);
  Step(10, 0.1f);
  EXPECT_EQ(walker.progress, 0) << "a disabled walker stays put";

  walker.SetEnabled(true);
  walker.lookForward = true;
  Step(1, 0.5f);
  EXPECT_TRUE(Near(walkerObject->transform().forward(), spline.GetDirection(walker.progress)));
}

}  // namespace
