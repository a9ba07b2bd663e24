#pragma once
// A trigger volume that freezes the camera's chosen ground axes while the hero is inside.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class CameraStopZone : public Component {
 public:
  bool freezeX = false, freezeZ = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(Fields<CameraStopZone>& f) {
    f("freezeX", &CameraStopZone::freezeX);
    f("freezeZ", &CameraStopZone::freezeZ);
  }
};
