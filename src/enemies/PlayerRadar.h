#pragma once
// The trigger sphere through which an enemy or a boss notices the hero: a collider tagged "Player"
// entering it is handed to the owner. `Scan` looks again, for an enemy just reborn.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Enemy;
class SphereCollider;
namespace Brimvault::Enemies {
class EnemyNew;
}

class PlayerRadar : public Component {
 public:
  /// The owner: a regular enemy or a boss; one of them is set.
  Ref<Enemy> baseEnemy;
  Ref<Brimvault::Enemies::EnemyNew> baseEnemyNew;
  /// Given to the sphere when created, and the reach of `Scan`.
  float radius = 1;
  bool isDebug = false;
  Ref<SphereCollider> sCollider;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  /// Hands the first collider tagged "Player" on the hero's layer within `radius` to the regular enemy.
  void Scan();

  static void Describe(Fields<PlayerRadar>& f);
};
