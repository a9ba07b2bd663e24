#pragma once
#include "platform/content/Fields.h"
// Moves its object along a spline, a full run taking `duration` seconds of scaled time.
#include "platform/core/Component.h"
#include "platform/spline/BezierSpline.h"

enum class SplineWalkerMode { Once, Loop, PingPong };
ENUM_NAMES(SplineWalkerMode, {SplineWalkerMode::Once, "Once"}, {SplineWalkerMode::Loop, "Loop"},
           {SplineWalkerMode::PingPong, "PingPong"});

class SplineWalker : public Component {
 public:
  Ref<BezierSpline> spline;
  float duration = 1;
  /// Normalised position on the spline, 0 to 1.
  float progress = 0;
  /// Turns the object to face along the path.
  bool lookForward = false;
  SplineWalkerMode mode = SplineWalkerMode::Once;

  static void Describe(Fields<SplineWalker>& f) {
    f("spline", &SplineWalker::spline);
    f("duration", &SplineWalker::duration);
    f("progress", &SplineWalker::progress);
    f("lookForward", &SplineWalker::lookForward);
    f("mode", &SplineWalker::mode);
  }

  /// Puts the walker at a normalised position (clamped to [0, 1]) and moves the object there at once.
  /// Going forward again from there.
  void SetProgress(float value);
  /// False while a ping-pong walk runs back.
  bool goingForward() const { return goingForward_; }

  void Update() override;

 private:
  void Place();
  bool goingForward_ = true;
};
