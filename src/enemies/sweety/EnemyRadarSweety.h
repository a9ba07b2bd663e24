#pragma once
// The sweety's sense sphere: keeps the sweety's list of the other enemies near it.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class Sweety;

class EnemyRadarSweety : public Component {
 public:
  Ref<Sweety> baseSweety;
  float raduis = 0;
  Ref<SphereCollider> col;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(Fields<EnemyRadarSweety>& f) {
    f("baseSweety", &EnemyRadarSweety::baseSweety);
    f("raduis", &EnemyRadarSweety::raduis);
  }

 private:
  /// The other enemy a collider tagged "Enemy" belongs to; never the sweety itself.
  Transform* EnemyOf(Collider& other) const;
};
