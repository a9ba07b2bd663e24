#pragma once
// The on-screen stick: dragging the knob feeds the virtual axes with its offset from the rest position,
// up to its travel; letting go centres it. It registers the axes one frame after each enabling.
#include <string>

#include "platform/content/EnumNames.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/PointerEvents.h"

class Joystick : public Component,
                 public IPointerUpHandler,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
 public:
  enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

  /// The knob's travel in reference pixels; scaled to the screen when enabled.
  int MovementRange = 100;
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  /// The stick's base.
  Ref<Transform> backgroundTransform;

  void OnEnable() override;
  void OnDisable() override;

  void OnPointerUp(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

  /// The base and the knob move here, and the knob rests here from now on.
  void UpdateStartPosition(Vector2 position);

  /// The travel in screen pixels in use since the last enabling.
  int movementRange() const { return range_; }

  static void Describe(Fields<Joystick>& f);

 private:
  Routine EnableRoutine();
  void CreateVirtualAxes();
  void UpdateVirtualAxes(const Vector3& knob);
  float ReferenceWidth() const;

  Vector3 startPos;
  bool useX = false, useY = false;
  bool axesCreated = false;
  int range_ = 100;
};

ENUM_NAMES(Joystick::AxisOption, {Joystick::AxisOption::Both, "Both"},
           {Joystick::AxisOption::OnlyHorizontal, "OnlyHorizontal"},
           {Joystick::AxisOption::OnlyVertical, "OnlyVertical"});
