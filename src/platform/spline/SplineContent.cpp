// Splines as content: control points, joint modes and the loop flag, set in one piece so the joint rules
// hold from the start.
#include "platform/content/TypeRegistry.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/SplineWalker.h"

namespace {
struct SplinePath {
  std::vector<Vector3> points;
  std::vector<BezierControlPointMode> modes;
  bool loop = false;
  static void Describe(Fields<SplinePath>& f) {
    f("points", &SplinePath::points);
    f("modes", &SplinePath::modes);
    f("loop", &SplinePath::loop);
  }
};
}  // namespace

void BezierSpline::Describe(Fields<BezierSpline>& f) {
  f.Custom(
      "path",
      [](BezierSpline& s, const Json& j, ReadContext& cx) {
        SplinePath path;
        ReadValue(j, path, cx);
        try {
          s.Assign(std::move(path.points), std::move(path.modes), path.loop);
        } catch (const std::invalid_argument& e) {
          cx.Fail(e.what());
        }
      },
      [](const BezierSpline& src, BezierSpline& dst, CopyContext&) {
        dst.Assign(src.controlPoints(), src.modes(), src.loop());
      });
}

REGISTER_COMPONENT(BezierSpline, "BezierSpline");
REGISTER_COMPONENT(SplineWalker, "SplineWalker");
