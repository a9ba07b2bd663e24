#pragma once
// Turns its object to look along the main camera's view, so flat pictures face the player.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Bilboard : public Component {
 public:
  void Awake() override { myTransform = &transform(); }
  void LateUpdate() override;

  static void Describe(Fields<Bilboard>&) {}

 private:
  Ref<Transform> myTransform;
  Ref<Transform> cam;
};
