#pragma once
// Base of every regular enemy. So far only what the hero's corridor sweep needs: the type and its layer.
#include "platform/core/Component.h"

class Enemy : public Component {
 public:
  /// The layer "Enemy".
  static int mask();
};
