/*
 * Each update turns elapsed time into a step of progress, lets the mode decide what happens past
 * an end, then moves the object to the resulting point.
 */
#include "platform/spline/SplineWalker.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void SplineWalker::SetProgress(float value) {
  progress = Mathf::Clamp01(value);
  goingForward_ = true;
  Place();
}

void SplineWalker::Update() {
  if (!spline) return;
  if (duration > 0) {
    const float step = Time::deltaTime() / duration;
    if (goingForward_) {
      progress += step;
      if (progress > 1) {
        switch (mode) {
          case SplineWalkerMode::Once: progress = 1; break;
          // Keeps only the fraction, so 1.25 becomes 0.25; exactly 1 stays at the end of the path.
          case SplineWalkerMode::Loop: progress -= std::floor(progress); break;
          case SplineWalkerMode::PingPong:
            // A long frame may carry past both ends: fold the overshoot into a period of 2.
            progress = std::fmod(progress, 2.0f);
            if (progress > 1) {
              progress = 2 - progress;
              goingForward_ = false;
            }
            break;
        }
      }
    } else {
      progress -= step;
      if (progress < 0) {
        // Folds the undershoot: -0.2 becomes 0.2 and the walk turns forward, while -1.3 becomes
        // 1.3, then 0.7, having touched both ends and still running back.
        progress = std::fmod(-progress, 2.0f);
        if (progress > 1) {
          progress = 2 - progress;
        } else {
          goingForward_ = true;
        }
      }
    }
  }
  Place();
}

void SplineWalker::Place() {
  if (!spline) return;
  const Vector3 p = spline->GetPoint(progress);
  transform().SetPosition(p);
  if (lookForward) transform().LookAt(p + spline->GetDirection(progress));
}
