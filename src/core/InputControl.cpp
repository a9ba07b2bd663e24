/*
 * Samples the axes once per frame, passes them to the hero at once and keeps them for the gun's
 * physics steps. Button presses go through Shot.
 */
#include "core/InputControl.h"

#include "core/Control.h"
#include "core/DoubleBarrel.h"
#include "core/HandGun.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"
#include "progression/SaveMeSystem.h"

void InputControl::Update() {
  horizontal_ = Input::GetCombinedAxis("Horizontal");
  vertical_ = Input::GetCombinedAxis("Vertical");
  if (Input::GetButtonDown("A")) Shot();
  if (Control::instance) Control::instance->InputControl(horizontal_, vertical_);
}

void InputControl::FixedUpdate() {
  // Several physics steps within one frame reuse the same stored axes.
  if (Control::instance && Control::instance->gun) Control::instance->gun->InputControlGun(horizontal_, vertical_);
}

void InputControl::Shot() {
  // While the last chance is active the press is not passed on to the gun, even if its instance is
  // missing.
  if (SaveMeSystem::isActive) {
    if (SaveMeSystem::instance) SaveMeSystem::instance->Shot();
  } else if (DoubleBarrel::isInitialized) {
    DoubleBarrel::instance->Shot();
  }
}

REGISTER_COMPONENT(InputControl, "InputControl");
