#pragma once
// A path of cubic Bézier curves that share their end points. Control points are in the object's local
// space: three per curve plus one; the joints sit at indices 0, 3, 6, ... and every joint has a mode that is
// kept whenever one of its points moves:
//   Free      the two handles move independently;
//   Aligned   the opposite handle turns to point away along the same line, keeping its own length;
//   Mirrored  the opposite handle is the exact reflection through the joint.
// The first and last joints of an open spline have only one handle, so their modes are never enforced.
#include <stdexcept>
#include <vector>

#include "platform/content/Fields.h"

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

enum class BezierControlPointMode { Free, Aligned, Mirrored };
ENUM_NAMES(BezierControlPointMode, {BezierControlPointMode::Free, "Free"},
           {BezierControlPointMode::Aligned, "Aligned"}, {BezierControlPointMode::Mirrored, "Mirrored"});

class BezierSpline : public Component {
 public:
  BezierSpline() { Reset(); }

  int ControlPointCount() const { return static_cast<int>(points_.size()); }
  int CurveCount() const { return (ControlPointCount() - 1) / 3; }

  Vector3 GetControlPoint(int index) const { return points_.at(Checked(index)); }
  /// Moving a joint carries its handles along; any move then re-applies the joint's mode.
  void SetControlPoint(int index, const Vector3& point);
  BezierControlPointMode GetControlPointMode(int index) const { return modes_[ModeIndex(Checked(index))]; }
  void SetControlPointMode(int index, BezierControlPointMode mode);

  /// A closed path: the last joint is the first one, and both of its handles obey its mode.
  bool loop() const { return loop_; }
  void SetLoop(bool value);

  /// One curve of four points on the x axis: (1,0,0) ... (4,0,0), joints free.
  void Reset();
  /// Appends a curve after the last point: three points at +1, +2, +3 along x; its end joint takes the
  /// previous end joint's mode.
  void AddCurve();

  /// Points, velocities and directions at t in [0, 1] (clamped) in world space. The curves share the range
  /// equally; t = 1 is the end of the last one.
  Vector3 GetPoint(float t) const;
  Vector3 GetVelocity(float t) const;
  Vector3 GetDirection(float t) const { return GetVelocity(t).normalized(); }

  const std::vector<Vector3>& controlPoints() const { return points_; }
  const std::vector<BezierControlPointMode>& modes() const { return modes_; }
  /// Replaces the whole path (authored data): 3n + 1 points with n >= 1 and n + 1 modes, taken as given.
  /// Throws std::invalid_argument for other counts.
  void Assign(std::vector<Vector3> points, std::vector<BezierControlPointMode> modes, bool loop = false);

  /// Content: "path": { "points": [[x, y, z], ...], "modes": ["Free", ...], "loop": false }.
  static void Describe(Fields<BezierSpline>& f);

 private:
  int Checked(int index) const;
  static int ModeIndex(int index) { return (index + 1) / 3; }
  void EnforceMode(int index);
  /// First point of the curve that holds t, and t within that curve.
  int CurveAt(float& t) const;

  std::vector<Vector3> points_;
  std::vector<BezierControlPointMode> modes_;
  bool loop_ = false;
};
