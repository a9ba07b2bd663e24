/*
 * Appends the frame's touches as pointer samples, then a mouse hover if no touch has id 0.
 */
#include "platform/ui/InputPointerSource.h"

#include "platform/input/Input.h"

namespace {
PointerPhase PhaseOf(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return PointerPhase::Began;
    case TouchPhase::Moved: return PointerPhase::Moved;
    case TouchPhase::Stationary: return PointerPhase::Stationary;
    case TouchPhase::Ended: return PointerPhase::Ended;
    case TouchPhase::Canceled: return PointerPhase::Canceled;
  }
  // A value outside the listed phases ends the pointer without a click.
  return PointerPhase::Canceled;
}
}  // namespace

void InputPointerSource::ReadPointers(std::vector<PointerSample>& out) {
  bool mouseFingerDown = false;
  for (const Touch& t : Input::touches()) {
    out.push_back({t.fingerId, t.position, PhaseOf(t.phase)});
    mouseFingerDown = mouseFingerDown || t.fingerId == 0;
  }
  if (!Input::mouseIsTouch()) return;
  const Vector3 mouse = Input::mousePosition();
  // Once true this stays true, so a mouse that later returns to (0, 0) still hovers there.
  mouseSeen_ = mouseSeen_ || mouseFingerDown || mouse.x != 0 || mouse.y != 0;
  if (mouseSeen_ && !mouseFingerDown) out.push_back({0, {mouse.x, mouse.y}, PointerPhase::Hover});
}
