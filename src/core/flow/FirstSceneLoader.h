#pragma once
// Leaves the first scene for the main menu as soon as it starts.
#include "platform/core/Component.h"

class FirstSceneLoader : public Component {
 public:
  void Start() override;
};
