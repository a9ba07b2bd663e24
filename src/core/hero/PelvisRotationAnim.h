#pragma once
// The hero's legs: walking or standing, and which way they face. The animation is still to come; this
// keeps the state the hero asks for.
#include "platform/core/Component.h"

class PelvisRotationAnim : public Component {
 public:
  bool walking = false;
  bool facingLeft = false;

  void Walk() { walking = true; }
  void Stop() { walking = false; }
  void SetRotation(bool left) { facingLeft = left; }
};
