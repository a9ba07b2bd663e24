/*
 * Moves the hero by setting its rigid body's velocity and manages the lives that permit walking.
 * Awake must find the body before input has any effect.
 */
#include "core/Control.h"

#include <algorithm>


#include "core/HandGun.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "progression/SaveMeSystem.h"

void Control::Describe(Fields<Control>& f) {
  f("speed", &Control::speed);
  f("friction", &Control::friction);
  f("defLifes", &Control::defLifes);
  f("gun", &Control::gun);
}

void Control::Awake() {
  if (instance && instance.Get() != this) {
    Destroy(this);
    return;
  }
  instance = this;
  rb = GetComponent<Rigidbody>();
  isInitialized = true;
}

void Control::Start() {
  // Lives are static, so the "game" scene continues with the current number; other scenes refill
  // them.
  if (SceneManager::activeSceneName() != "game") lifes = GetDefaultLifes();
}

void Control::OnDestroy() {
  // A duplicate destroyed from Awake must not clear the flag of the surviving hero.
  if (instance.Get() == this) isInitialized = false;
}

void Control::InputControl(float horizontal, float vertical) {
  if (!rb) return;
  if (lifes <= 0) {
    rb->SetVelocity(Vector3::zero());
    return;
  }
  Vector3 d(horizontal, 0, vertical);
  if (d.sqrMagnitude() > 0) {
    // Diagonal input (1, 1) has length 1.41 and is cut to 1; a half tilt keeps its half speed.
    if (d.magnitude() > 1) d = d.normalized();
    rb->SetVelocity(d * speed);
  } else if (const Vector3 w = rb->velocity(); w.sqrMagnitude() > 0) {
    rb->SetVelocity(w - w * friction * Time::fixedDeltaTime());
  }
}

// Capped at the default: with 5 as the default, 4 lives plus 3 gives 5.
void Control::RepairLife(int value) { lifes = std::min(lifes + value, GetDefaultLifes()); }

void Control::Rebirth() {
  RepairLife(3);
  if (SaveMeSystem::instance) SaveMeSystem::instance->SetActive(false);
}

REGISTER_COMPONENT(Control, "Control");
