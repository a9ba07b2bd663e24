#pragma once
// The home scene's own object. So far it gives the camera the home room's corners when the scene starts;
// the interactables are still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Home : public Component {
 public:
  Ref<Transform> leftBottomCorner, rightTopCorner;

  void Start() override;

  static void Describe(Fields<Home>& f) {
    f("leftBottomCorner", &Home::leftBottomCorner);
    f("rightTopCorner", &Home::rightTopCorner);
  }
};
