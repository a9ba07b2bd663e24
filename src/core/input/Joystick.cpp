/*
 * Turns pointer drags into axis values measured from a stored rest position. OnEnable starts a
 * routine that, a frame later, records that position, registers the axes and fixes the travel in
 * pixels. OnDrag then moves the knob and publishes its offset divided by the travel, and
 * OnPointerUp publishes zero. UpdateStartPosition changes the point later drags are measured from.
 */
#include "core/input/Joystick.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/VirtualAxes.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"

REGISTER_COMPONENT(Joystick, "Joystick");

void Joystick::OnEnable() { StartRoutine(EnableRoutine()); }

Routine Joystick::EnableRoutine() {
  co_await NextFrame{};
  startPos = transform().position();
  transform().SetPosition(startPos);
  CreateVirtualAxes();
  // Scaled from the authored travel each time, so re-enabling never compounds it; at least one pixel,
  // so the axis update never divides by zero.
  const float scaled = static_cast<float>(Screen::width()) / ReferenceWidth() * static_cast<float>(MovementRange);
  // With a travel of 100, a reference width of 1920 and a 960 pixel screen, the result is 50.
  range_ = std::max(1, Mathf::RoundToInt(scaled));
}

float Joystick::ReferenceWidth() const {
  const CanvasScaler* scaler = GetComponentInParent<CanvasScaler>();
  const float reference = scaler ? scaler->referenceResolution.x : 0.0f;
  // Falling back to the screen's own width makes the ratio 1, so the travel stays as authored; the
  // final 1 keeps the divisor above zero.
  return reference > 0 ? reference : static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
}

void Joystick::CreateVirtualAxes() {
  // Kept in fields so OnDisable unregisters the axes chosen here, even if axesToUse has changed
  // since.
  useX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  useY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  if (useX) VirtualAxes::Register(horizontalAxisName);
  if (useY) VirtualAxes::Register(verticalAxisName);
  axesCreated = true;
}

void Joystick::OnDisable() {
  if (!axesCreated) return;
  if (useX) VirtualAxes::Unregister(horizontalAxisName);
  if (useY) VirtualAxes::Unregister(verticalAxisName);
  axesCreated = false;
}

void Joystick::UpdateVirtualAxes(const Vector3& knob) {
  const Vector3 delta = (knob - startPos) / static_cast<float>(range_);
  if (useX) VirtualAxes::Set(horizontalAxisName, delta.x);
  if (useY) VirtualAxes::Set(verticalAxisName, delta.y);
}

void Joystick::OnDrag(PointerEventData& e) {
  // Limits the length, not each component: with a travel of 50, a pointer 100 to the right gives x
  // = 1, and a full diagonal pull gives about 0.71 on both axes.
  const Vector3 offset = Vector3::ClampMagnitude(Vector3(e.position.x, e.position.y, 0) - startPos,
                                                 static_cast<float>(range_));
  transform().SetPosition(startPos + offset);
  UpdateVirtualAxes(transform().position());
}

void Joystick::OnPointerUp(PointerEventData&) {
  transform().SetPosition(startPos);
  UpdateVirtualAxes(startPos);
}

void Joystick::OnPointerDown(PointerEventData&) {}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::UpdateStartPosition(Vector2 position) {
  const Vector3 p(position.x, position.y, 0);
  // The base goes first, so a knob parented to it still ends at p.
  if (backgroundTransform) backgroundTransform->SetPosition(p);
  transform().SetPosition(p);
  startPos = p;
}

void Joystick::Describe(Fields<Joystick>& f) {
  f("MovementRange", &Joystick::MovementRange);
  f("axesToUse", &Joystick::axesToUse);
  f("horizontalAxisName", &Joystick::horizontalAxisName);
  f("verticalAxisName", &Joystick::verticalAxisName);
  f("backgroundTransform", &Joystick::backgroundTransform);
}
