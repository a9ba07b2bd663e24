/*
 * Passes the home room's two corners to the camera at start, provided the camera and both corners
 * exist.
 */
#include "interface/Home.h"

#include "core/camera/CameraFollow.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(Home, "Home");

void Home::Start() {
  if (CameraFollow::instance && leftBottomCorner && rightTopCorner) {
    CameraFollow::instance->UpdateLimitsForHomeRoom(*leftBottomCorner, *rightTopCorner);
  }
}
