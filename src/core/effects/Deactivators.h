#pragma once
// Switches that take their own object away: after a time each time it is enabled (DeactivateAfterTime),
// or at the start of the tutorial scene only (DeactivateOnTutorial). Either destroys the object or
// switches it off, as authored.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class DeactivateAfterTime : public Component {
 public:
  float time = 0;
  bool destroy = false;

  void OnEnable() override;
  void OnDisable() override;
  void Work();

  static void Describe(Fields<DeactivateAfterTime>& f) {
    f("time", &DeactivateAfterTime::time);
    f("destroy", &DeactivateAfterTime::destroy);
  }
};

namespace Brimvault {

class DeactivateOnTutorial : public Component {
 public:
  bool destroy = false;

  void Start() override;

  static void Describe(Fields<DeactivateOnTutorial>& f) { f("destroy", &DeactivateOnTutorial::destroy); }
};

}  // namespace Brimvault
