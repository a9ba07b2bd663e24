/*
 * Each frame stretches the touch rectangle over the stick zone while the gamepad is dynamic, and
 * puts back the layout saved in Awake once it is not.
 */
#include "core/input/StickTouchArea.h"

#include "core/input/UIGamepad.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

REGISTER_COMPONENT(StickTouchArea, "StickTouchArea");

void StickTouchArea::Awake() {
  if (const RectTransform* rt = RectTransform::Of(&transform())) {
    authoredSize_ = rt->sizeDelta();
    authoredPosition_ = rt->anchoredPosition();
  }
}

void StickTouchArea::LateUpdate() {
  RectTransform* rt = RectTransform::Of(&transform());
  if (!rt) return;
  if (!UIGamepad::instance || UIGamepad::instance->type() != JoystickType::Dynamic) {
    // covering_ limits the restore to the first frame after the dynamic mode ends.
    if (covering_) {
      rt->SetSizeDelta(authoredSize_);
      rt->SetAnchoredPosition(authoredPosition_);
      covering_ = false;
    }
    return;
  }
  // Placed after everything has moved this frame, for the presses of the next.
  const Rect zone = UIGamepad::StickZone();
  const Vector3 scale = rt->lossyScale();
  if (scale.x <= 0 || scale.y <= 0) return;
  // The size is set in local units: a 400 pixel zone at scale 2 needs 200.
  rt->SetSizeDelta({zone.width / scale.x, zone.height / scale.y});
  rt->SetPosition({zone.center().x, zone.center().y, rt->position().z});
  covering_ = true;
}
