#pragma once
// The enemy's hit box: a trigger that tells its enemy when it touches a ricochet element and, on the
// enemies that hurt by touch, when it touches the hero's body.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Enemy;

class HitBoxEnemy : public Component {
 public:
  Ref<Enemy> baseEnemy;
  bool damageToPlayer = false;

  void OnTriggerEnter(Collider& other) override;

  static void Describe(Fields<HitBoxEnemy>& f);
};
