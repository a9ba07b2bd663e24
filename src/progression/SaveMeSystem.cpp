#include "progression/SaveMeSystem.h"

#include "core/bullets/BulletManager.h"
#include "core/camera/CameraSaturationControl.h"
#include "core/gun/DoubleBarrel.h"
#include "core/gun/HandGun.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/core/StaticResets.h"

REGISTER_COMPONENT(SaveMeSystem, "SaveMeSystem");

RESET_STATICS(SaveMeSystem) { SaveMeSystem::isActive = SaveMeSystem::shotWasDone = SaveMeSystem::alreadyUsed = false; }

void SaveMeSystem::Describe(Fields<SaveMeSystem>& f) {
  f("gun", &SaveMeSystem::gun);
  f("muzzle", &SaveMeSystem::muzzle);
}

void SaveMeSystem::Awake() {
  instance.Claim(*this);
}

void SaveMeSystem::Start() { SetActive(false); }

void SaveMeSystem::Update() {
  if (Input::GetKeyDown(KeyCode::Q)) SetActive(true);
}

void SaveMeSystem::SetActive(bool state) {
  isActive = state;
  if (state) {
    if (Brimvault::BulletManager::instance) Brimvault::BulletManager::instance->DeactivateBullets();
    if (CameraSaturationControl::instance) CameraSaturationControl::instance->Fade();
  } else {
    shotWasDone = false;
    if (CameraSaturationControl::instance) CameraSaturationControl::instance->Unfade();
  }
}

void SaveMeSystem::Shot() {
  if (shotWasDone || !DoubleBarrel::instance) return;
  const Vector3 right = muzzle ? muzzle->right() : Vector3::right();
  if (!DoubleBarrel::instance->Shot(Vector3(right.x, 0, right.y))) return;
  shotWasDone = true;
  alreadyUsed = true;
}
