/*
 * Edits a chain of cubic curves and evaluates it in world space. Changes to a point or a mode end
 * in EnforceMode, which repositions one handle to suit the joint's mode; Assign alone stores its
 * data without that step. On a loop the first and last points and modes are duplicates, and the
 * editing methods write both copies.
 */
#include "platform/spline/BezierSpline.h"

#include <fmt/format.h>

#include "platform/core/Transform.h"
#include "platform/spline/Bezier.h"

int BezierSpline::Checked(int index) const {
  if (index < 0 || index >= ControlPointCount()) {
    throw std::out_of_range(
        fmt::format("Control point {} is out of range (the spline has {})", index, ControlPointCount()));
  }
  return index;
}

void BezierSpline::Reset() {
  points_ = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  modes_ = {BezierControlPointMode::Free, BezierControlPointMode::Free};
  loop_ = false;
}

void BezierSpline::Assign(std::vector<Vector3> points, std::vector<BezierControlPointMode> modes, bool loop) {
  const std::size_t n = points.size();
  if (n < 4 || (n - 1) % 3 != 0 || modes.size() != (n - 1) / 3 + 1) {
    // One curve is 4 points and 2 modes, two curves are 7 and 3. Testing n < 4 first keeps n - 1
    // from wrapping on an empty list, and throwing before the moves leaves the old path intact.
    throw std::invalid_argument(fmt::format(
        "A spline needs 3n + 1 control points and n + 1 joint modes; got {} points and {} modes", n, modes.size()));
  }
  points_ = std::move(points);
  modes_ = std::move(modes);
  loop_ = loop;
}

void BezierSpline::SetControlPoint(int index, const Vector3& point) {
  Checked(index);
  const int last = ControlPointCount() - 1;
  if (index % 3 == 0) {
    // Taken before the point is overwritten, so the handles can shift by the same amount.
    const Vector3 delta = point - points_[index];
    if (loop_ && (index == 0 || index == last)) {
      // The first and last joints are one point: move both and the handles on either side.
      points_[1] += delta;
      points_[last - 1] += delta;
      points_[0] = point;
      points_[last] = point;
    } else {
      if (index > 0) points_[index - 1] += delta;
      if (index < last) points_[index + 1] += delta;
    }
  }
  points_[index] = point;
  EnforceMode(index);
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
  // Each joint shares its mode with both handles: indices 2, 3 and 4 all map to mode 1.
  const int m = ModeIndex(Checked(index));
  modes_[m] = mode;
  if (loop_) {
    if (m == 0) modes_.back() = mode;
    else if (m == static_cast<int>(modes_.size()) - 1) modes_.front() = mode;
  }
  EnforceMode(index);
}

void BezierSpline::SetLoop(bool value) {
  loop_ = value;
  if (value) {
    modes_.back() = modes_.front();
    // Moving the first point onto itself shifts nothing at the start, but with loop_ already set
    // it pulls the last point onto the first and enforces the shared mode.
    SetControlPoint(0, points_[0]);
  }
}

void BezierSpline::AddCurve() {
  const Vector3 p = points_.back();
  points_.push_back(p + Vector3(1, 0, 0));
  points_.push_back(p + Vector3(2, 0, 0));
  points_.push_back(p + Vector3(3, 0, 0));
  modes_.push_back(modes_.back());
  // This is the old end point, now an inner joint. Passing the joint itself keeps the earlier
  // curve's handle and adjusts the new one.
  EnforceMode(ControlPointCount() - 4);
  if (loop_) {
    points_.back() = points_.front();
    modes_.back() = modes_.front();
    EnforceMode(0);
  }
}

void BezierSpline::EnforceMode(int index) {
  const int m = ModeIndex(index);
  const BezierControlPointMode mode = modes_[m];
  const int lastMode = static_cast<int>(modes_.size()) - 1;
  if (mode == BezierControlPointMode::Free || (!loop_ && (m == 0 || m == lastMode))) return;

  // The handle on the side that was touched stays; the one across the joint follows it.
  const int n = ControlPointCount();
  const int middle = m * 3;
  int fixed, enforced;
  // Touching the joint counts as touching the handle before it, so the handle after it is the one
  // that follows.
  if (index <= middle) {
    fixed = middle - 1;
    enforced = middle + 1;
  } else {
    fixed = middle + 1;
    enforced = middle - 1;
  }
  // On a loop the joint at index 0 has its other handle just before the last point.
  if (fixed < 0) fixed = n - 2;
  // With 7 points, the last joint's far handle would be index 7, which wraps to 1; index 6 is
  // skipped because it repeats index 0.
  if (fixed >= n) fixed = 1;
  if (enforced < 0) enforced = n - 2;
  if (enforced >= n) enforced = 1;

  const Vector3 joint = points_[middle];
  Vector3 tangent = joint - points_[fixed];
  if (mode == BezierControlPointMode::Aligned) {
    // Direction comes from the fixed handle, length from the enforced one. With the joint at x =
    // 3, the fixed handle at 2 and the other 5 away, the result is x = 8; Mirrored would give 4.
    tangent = tangent.normalized() * Vector3::Distance(joint, points_[enforced]);
  }
  points_[enforced] = joint + tangent;
}

int BezierSpline::CurveAt(float& t) const {
  if (!(t < 1)) {  // also NaN: the end, rather than an index from garbage
    t = 1;
    return ControlPointCount() - 4;
  }
  // With two curves, t = 0.75 becomes 1.5: curve 1, local t 0.5, first point 3.
  t = Mathf::Clamp01(t) * static_cast<float>(CurveCount());
  const int curve = static_cast<int>(t);
  t -= static_cast<float>(curve);
  return curve * 3;
}

Vector3 BezierSpline::GetPoint(float t) const {
  const int i = CurveAt(t);
  return transform().TransformPoint(Bezier::GetPoint(points_[i], points_[i + 1], points_[i + 2], points_[i + 3], t));
}

// The derivative is by the curve's own t, not the spline's, so it is not multiplied by the curve
// count.
Vector3 BezierSpline::GetVelocity(float t) const {
  const int i = CurveAt(t);
  return transform().TransformVector(
      Bezier::GetFirstDerivative(points_[i], points_[i + 1], points_[i + 2], points_[i + 3], t));
}
