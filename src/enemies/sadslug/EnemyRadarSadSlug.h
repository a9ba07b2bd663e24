#pragma once
// The slug's sense sphere: lists the enemies inside it, dead or alive. Switching a collider off (a death)
// is no leaving, so corpses stay listed.
#include "enemies/sadslug/SadSlug.h"
#include "platform/physics/Collider.h"

class EnemyRadarSadSlug : public Component {
 public:
  Ref<SadSlug> baseSadSlug;
  float raduis = 5;
  bool isDebug = false;
  Ref<SphereCollider> col;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(Fields<EnemyRadarSadSlug>& f) {
    f("baseSadSlug", &EnemyRadarSadSlug::baseSadSlug);
    f("raduis", &EnemyRadarSadSlug::raduis);
    f("isDebug", &EnemyRadarSadSlug::isDebug);
  }
};
