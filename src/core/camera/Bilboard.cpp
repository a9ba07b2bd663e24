/*
 * Copies the main camera's forward direction in every late update, looking the camera up only
 * while none is held.
 */
#include "core/camera/Bilboard.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT(Bilboard, "Bilboard");

void Bilboard::LateUpdate() {
  if (!cam) {
    Camera* main = Camera::main();
    if (!main) return;
    cam = &main->transform();
  }
  myTransform->SetForward(cam->forward());
}
