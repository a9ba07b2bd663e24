#pragma once
// The pull-in sphere under a pick-up: once the hero's body has touched it, it moves the pick-up toward
// the hero every physics step while the hero lives. Its own kinematic body keeps its notices to itself,
// and its layer ("PlayerRadar") meets only the hero's body.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Brimvault {

class CollectableObjectMagnet : public Component {
 public:
  bool playWithoutLanding = false;
  float radius = 2;
  float speed = 1;
  Ref<Transform> playerTransform;
  Ref<Rigidbody> mainRB;
  bool isLanded = false;
  bool isTriggered = false;

  void Start() override { LateInitialize(); }
  virtual void LateInitialize();
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(Fields<CollectableObjectMagnet>& f) {
    f("playWithoutLanding", &CollectableObjectMagnet::playWithoutLanding);
    f("radius", &CollectableObjectMagnet::radius);
    f("speed", &CollectableObjectMagnet::speed);
  }
};

}  // namespace Brimvault
