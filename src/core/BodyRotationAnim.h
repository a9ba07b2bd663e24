#pragma once
// The hero's upper-body pose. The pose itself is still to come; the hero already asks for its hit reaction.
#include "platform/core/Component.h"

class BodyRotationAnim : public Component {
 public:
  void Hit();
};
