#pragma once
// The hero's magnet sphere: it hands the hero, as the target to fly to, to every lying bullet and kill
// reward inside it. Its radius is `radius` times the magnet multiplier, never above `maxRadius`. Its
// layer must not meet the pick-ups' own triggers, so nothing is collected from the sphere's reach.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/physics/Collider.h"

class MagnetBulletZone : public Component {
 public:
  static inline SingleInstance<MagnetBulletZone, InstancePolicy::KeepFirst> instance;

  float radius = 3;
  float maxRadius = 5;
  bool isDebug = false;
  Ref<SphereCollider> myCollider;

  void Awake() override;
  void Start() override { UpdateRadius(0); }
  void OnDestroy() override;
  void OnTriggerStay(Collider& other) override;

  /// Recomputes the sphere from the current multiplier (the argument is not used).
  void UpdateRadius(float newRadiusMultiple);

  static void Describe(Fields<MagnetBulletZone>& f) {
    f("radius", &MagnetBulletZone::radius);
    f("maxRadius", &MagnetBulletZone::maxRadius);
    f("isDebug", &MagnetBulletZone::isDebug);
  }
};
