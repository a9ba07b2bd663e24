#pragma once
// Keeps an enemy bullet's sprite turned to the bullet's heading, every frame, as the player's bullets
// turn theirs: along +x the sprite's z is 0, along +z it is 90.
#include "core/bullets/BulletSkinRotator.h"

class EnemyBullet;

class BulletEnemySkinController : public BulletSkinRotator {
 public:
  Ref<EnemyBullet> baseBullet;

  void Awake() override;
  void Update() override { DoFlyRotationMagic(); }

  static void Describe(Fields<BulletEnemySkinController>& f);
};
