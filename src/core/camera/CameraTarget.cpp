/*
 * Copies the position of the hero's camera point to this object on every Update. The point is kept
 * once found; while it is empty each Update searches the scene again, logging an error if there is
 * no hero.
 */
#include "core/camera/CameraTarget.h"

#include "core/hero/Control.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

REGISTER_COMPONENT(CameraTarget, "CameraTarget");

Transform* CameraTarget::UpdateCameraTarget() {
  if (cameraTarget) return cameraTarget.Get();
  Control* hero = FindObjectOfType<Control>(/*includeInactive*/ true);
  if (!hero) {
    Log::Error("Cant find any Control sctipt on scene");
    return nullptr;
  }
  cameraTarget = hero->cameraTarget;
  return cameraTarget.Get();
}

void CameraTarget::Update() {
  if (Transform* point = UpdateCameraTarget()) myTransform->SetPosition(point->position());
}
