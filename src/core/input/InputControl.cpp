/*
 * Samples the axes once per frame and uses them twice: Update passes them to the hero's walk, and
 * FixedUpdate passes the stored pair to the gun. Start launches a routine that waits for the hero
 * to exist; until it has filled the references, both loops return early. Under web control the
 * mouse steers the gun instead. A press goes to the zone's event, the last chance or the gun,
 * depending on the state at that moment.
 */
#include "core/input/InputControl.h"

#include "core/screens/ActivatedItemTrigger.h"
#include "core/hero/Control.h"
#include "core/gun/DoubleBarrel.h"
#include "core/input/GamepadInput.h"
#include "core/gun/HandGun.h"
#include "core/flow/PauseManager.h"
#include "core/input/UIGamepad.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualAxes.h"
#include "platform/render/Camera.h"
#include "progression/SaveMeSystem.h"

REGISTER_COMPONENT(InputControl, "InputControl");

void InputControl::Awake() {
  instance.Claim(*this);
}

void InputControl::Start() { StartRoutine(SetUp()); }

Routine InputControl::SetUp() {
  while (!Control::isInitialized || !Control::instance) co_await NextFrame{};
  control = Control::instance;
  character = &control->transform();
  gun = control->gun;
  cam = Camera::main();
}

bool InputControl::CanControl() const { return !PauseManager::IsPaused() && !SaveMeSystem::isActive; }

void InputControl::Update() {
  // Unlike FixedUpdate, this goes on during the last chance, so a pad press can still reach its
  // shot.
  if (PauseManager::IsPaused() || !control) return;
  // Types that read no axes keep these zeros; under web control the hero is passed them and
  // coasts.
  horizontal = vertical = 0;
  switch (controlType) {
    case ControlType::Gamepad:
      horizontal = GamepadInput::horizontalAxis;
      vertical = GamepadInput::verticalAxis;
      if (GamepadInput::shotBtnPress) {
        if (isActivatingZone_) {
          OnActivateClick.Raise();
        } else {
          Shot();
        }
      }
      break;
    case ControlType::Android:
      horizontal = VirtualAxes::Get("Horizontal");
      vertical = VirtualAxes::Get("Vertical");
      if (UIGamepad::instance) {
        for (const Touch& touch : Input::touches()) {
          if (touch.phase == TouchPhase::Began && UIGamepad::instance) UIGamepad::instance->UpdatePosition(touch.position);
        }
      }
      break;
    case ControlType::Web:
    case ControlType::AndroidOnlyGun:
      break;
  }
  if (controlType != ControlType::AndroidOnlyGun) control->InputControl(horizontal, vertical);
}

void InputControl::FixedUpdate() {
  // Also covers the steps before the set-up found the hero.
  if (!CanControl() || !gun) return;
  if (controlType == ControlType::Web) {
    if (!character || !cam) return;
    // The aim runs from the hero's point on the screen to the mouse: with the hero at (400, 300)
    // and the mouse at (500, 300) it is (100, 0), to the right. The length in pixels does not
    // matter, as the gun normalises it.
    const Vector3 aim = Input::mousePosition() - cam->WorldToScreenPoint(character->position());
    gun->InputControlGun(aim.x, aim.y);
    return;
  }
  // These are the axes of the latest Update, so several physics steps within one frame reuse the
  // same pair.
  gun->InputControlGun(horizontal, vertical);
}

void InputControl::Shot() {
  // Without a live controller the mode cannot be running, whatever the flag says: the gun fires.
  if (SaveMeSystem::isActive && SaveMeSystem::instance) {
    SaveMeSystem::instance->Shot();
  } else if (DoubleBarrel::isInitialized && DoubleBarrel::instance) {
    DoubleBarrel::instance->Shot();
  }
}

void InputControl::ActivateClick() {
  if (isActivatingZone_) OnActivateClick.Raise();
}

// With overlapping zones the one entered last counts: after entering A and then B, leaving A
// changes nothing, because B is stored, and leaving B clears the state and brings the shot icon
// back. Leaving with a null trigger is ignored.
void InputControl::SetActivatingZone(bool entered, ActivatedItemTrigger* trigger) {
  if (entered) {
    activatingTrigger = trigger;
    if (UIGamepad::instance) UIGamepad::instance->SwitchIconToActivate();
    isActivatingZone_ = true;
  } else if (trigger && activatingTrigger.Get() == trigger) {
    activatingTrigger = nullptr;
    if (UIGamepad::instance) UIGamepad::instance->SwitchIconToShot();
    isActivatingZone_ = false;
  }
}
