/*
 * Runs the hero's last chance. SetActive(true) revives the hero, deactivates the bullets, fades
 * the camera's saturation and starts the LastChanceScreen countdown. While the mode is active,
 * Update turns the aim through Sweep, and Shot fires along that same angle. If the countdown runs
 * out, OnTimerComplete closes the mode and shows the final defeat popup. The state flags are
 * static, so they are not tied to one instance.
 */
#include "progression/SaveMeSystem.h"

#include <cmath>

#include "core/bullets/BulletManager.h"
#include "core/camera/CameraSaturationControl.h"
#include "core/gun/DoubleBarrel.h"
#include "core/gun/HandGun.h"
#include "core/hero/Control.h"
#include "core/hero/DeathManager.h"
#include "interface/GameplayCanvas.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "progression/LastChanceScreen.h"

REGISTER_COMPONENT(SaveMeSystem, "SaveMeSystem");

RESET_STATICS(SaveMeSystem) { SaveMeSystem::isActive = SaveMeSystem::shotWasDone = SaveMeSystem::alreadyUsed = false; }

void SaveMeSystem::Describe(Fields<SaveMeSystem>& f) {
  f("gun", &SaveMeSystem::gun);
  f("muzzleArrow", &SaveMeSystem::muzzleArrow);
  f("muzzle", &SaveMeSystem::muzzle);
  f("rotateSpeed", &SaveMeSystem::rotateSpeed);
  f("isDebug", &SaveMeSystem::isDebug);
}

void SaveMeSystem::Awake() {
  // Removes only this extra component, not the object it sits on.
  if (!instance.Claim(*this)) Destroy(this);
}

void SaveMeSystem::Start() { SetActive(false); }

void SaveMeSystem::OnDestroy() {
  // An extra copy that is being destroyed must not clear the flags or the subscription of the
  // instance in charge.
  if (!instance.Is(*this)) return;
  LastChanceScreen::OnLastChanceTimerComplete.Remove(this, &SaveMeSystem::OnTimerComplete);
  isActive = false;
  shotWasDone = false;
}

void SaveMeSystem::Update() {
  if (isDebug && Input::GetKeyDown(KeyCode::Q) && !isActive) SetActive(true);
  if (isActive) Sweep(Time::deltaTime());
}

void SaveMeSystem::Sweep(float frameSeconds) {
  // The Lerp amounts to angle - rotateSpeed * frameSeconds: at 90 degrees per second, a frame of
  // 0.02 s turns the aim by -1.8 degrees.
  angle_ = Mathf::Lerp(angle_, angle_ - rotateSpeed, frameSeconds);
  // fmod keeps the sign, so -361.8 becomes -1.8, the same direction, and the angle stays small.
  if (angle_ > 360 || angle_ < -360) angle_ = std::fmod(angle_, 360.0f);
  if (Transform* pivot = muzzle.Get()) pivot->SetLocalEulerAngles({0, 0, angle_});
  const Vector3 aim = AimDirection();
  if (HandGun* g = gun.Get()) g->InputControlGun(aim.x, aim.z);
}

Vector3 SaveMeSystem::AimDirection() const {
  const float a = angle_ * Mathf::Deg2Rad;
  // Angle 0 aims along +x and 90 along +z; y stays 0, so the shot is level.
  return {std::cos(a), 0, std::sin(a)};
}

void SaveMeSystem::SetArrow(bool on) {
  if (GameObject* arrow = muzzleArrow.Get()) arrow->SetActive(on);
}

void SaveMeSystem::SetActive(bool state) {
  // Removing before adding leaves one subscription even when the mode is switched on twice in a
  // row.
  LastChanceScreen::OnLastChanceTimerComplete.Remove(this, &SaveMeSystem::OnTimerComplete);
  isActive = state;
  SetArrow(state);
  if (state) {
    if (DeathManager::instance) DeathManager::instance->Rebirth();
    if (Brimvault::BulletManager::instance) Brimvault::BulletManager::instance->DeactivateBullets();
    if (CameraSaturationControl::instance) CameraSaturationControl::instance->Fade();
    if (LastChanceScreen::instance) LastChanceScreen::instance->ShowCountdown();
    LastChanceScreen::OnLastChanceTimerComplete.Add(this, &SaveMeSystem::OnTimerComplete);
  } else {
    // Frees the shot for the next activation; alreadyUsed is left as it is.
    shotWasDone = false;
    if (CameraSaturationControl::instance) CameraSaturationControl::instance->Unfade();
    if (LastChanceScreen::instance) LastChanceScreen::instance->Hide();
  }
}

void SaveMeSystem::OnTimerComplete() {
  LastChanceScreen::OnLastChanceTimerComplete.Remove(this, &SaveMeSystem::OnTimerComplete);
  alreadyUsed = true;
  SetActive(false);
  if (GameplayCanvas::instance) GameplayCanvas::instance->ShowPopupDefeatCompletely();
}

void SaveMeSystem::Shot() {
  if (shotWasDone || !DoubleBarrel::instance) return;
  // The flags change only after the gun reports a shot, so a refused one can be tried again.
  if (!DoubleBarrel::instance->Shot(AimDirection())) return;
  shotWasDone = true;
  alreadyUsed = true;
}
