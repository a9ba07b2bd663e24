#pragma once
// The aiming part of the hero's gun. Aiming is still to come; the input already hands it the stick.
#include "platform/core/Component.h"

class HandGun : public Component {
 public:
  /// This physics step's aim input.
  void InputControlGun(float horizontal, float vertical);
};
