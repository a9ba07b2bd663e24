#pragma once
// The toss of a dropped reward: an impulse along the chosen ground direction, tilted up.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

class KillRewardController : public Component {
 public:
  static constexpr float kLift = 0.4f;

  float minPower = 1;
  float maxPower = 2;
  bool playOnAwake = false;
  /// Never set, so a reward is always tossed.
  bool isRewarded = false;

  void Awake() override { rb = GetComponent<Rigidbody>(); }
  /// An impulse of a random power between minPower and maxPower along normalise(d.x, 0.4, d.z) turned
  /// from the reward's own space into the world.
  void Fly(const Vector3& direction);

  static void Describe(Fields<KillRewardController>& f) {
    f("minPower", &KillRewardController::minPower);
    f("maxPower", &KillRewardController::maxPower);
    f("playOnAwake", &KillRewardController::playOnAwake);
  }

 private:
  Ref<Rigidbody> rb;
};
