/*
 * Reads the pad each frame into static values that InputControl picks up, and switches the control
 * type as the pad comes into use or falls idle. The first input activates the pad; the first frame
 * without input starts a timer, and when it runs out the on-screen controls return. Under web
 * control nothing is read or switched.
 */
#include "core/input/GamepadInput.h"

#include "core/input/InputControl.h"
#include "core/input/UIGamepad.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"
#include "platform/input/Input.h"

REGISTER_COMPONENT(GamepadInput, "GamepadInput");

RESET_STATICS(GamepadInput) {
  GamepadInput::horizontalAxis = GamepadInput::verticalAxis = 0;
  GamepadInput::shotBtnPress = false;
}

void GamepadInput::Update() {
  if (InputControl::instance && InputControl::instance->controlType == ControlType::Web) return;
  horizontalAxis = Input::GetAxis("Horizontal");
  verticalAxis = Input::GetAxis("Vertical");
  // True only in the frame the button goes down, so holding it counts as one press.
  shotBtnPress = Input::GetButtonDown("A");
  const bool somethingDone = horizontalAxis != 0 || verticalAxis != 0 || shotBtnPress;
  if (isActive) {
    // Input while idle does not restart the timer: the pad goes inactive anyway and the next input wakes it.
    if (!somethingDone && state != GamepadState::Idle) {
      state = GamepadState::Idle;
      StartRoutine("IdleState", IdleState());
    }
  } else if (somethingDone) {
    StopRoutine("IdleState");
    SetActive(true);
  }
}

Routine GamepadInput::IdleState() {
  co_await Seconds{maxIdleDuration};
  SetActive(false);
}

// Going inactive sets the Android type, whatever type was set before the pad took over.
void GamepadInput::SetActive(bool on) {
  if (UIGamepad::instance) UIGamepad::instance->gameObject().SetActive(!on);
  isActive = on;
  state = on ? GamepadState::Active : GamepadState::Inactive;
  if (InputControl::instance) InputControl::instance->controlType = on ? ControlType::Gamepad : ControlType::Android;
}
