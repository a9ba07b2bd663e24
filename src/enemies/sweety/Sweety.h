#pragma once
// A gunner that approaches the hero on a wavering path, shoots while it walks, backs off when the hero
// comes too close, keeps its distance from other enemies and bursts when it dies, hurting the hero near it.
#include <memory>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Rigidbody.h"

class SweetyAnimControl;
class SweetyWeapon;

class Sweety : public Enemy {
 public:
  float maxShotDistance = 10;
  float minPlayerDistance = 10;
  float minEnemyDistance = 8;
  float shotDuration = 0.5f;
  float rWalkDuration = 2;
  Ref<EnemyBullet> bulletPref;
  Ref<Transform> muzzle;
  Ref<PlayerRadar> playerRadar;
  int explosionVictim = 0;
  float explosionRadius = 0;
  int explosionDamage = 0;
  Ref<SweetyAnimControl> anim;
  Ref<SweetyWeapon> weapon;
  int wallMask = 0;
  std::shared_ptr<const AudioClip> deathSFX;
  std::shared_ptr<const AudioClip> hitSFX;
  std::shared_ptr<const AudioClip> shotSFX;

  float shotTimer = 0;
  float walkTimer = 0;
  float deltaTime = 0;
  bool isWalkingRandom = false;
  Vector3 direction;
  Ref<Rigidbody> rb;
  /// The other enemies near it, as the enemy radar lists them (an enemy with two colliders twice).
  std::vector<Ref<Transform>> enemies;

  void Awake() override { Init(); }
  void Update() override;

  void Hit(int damage, BulletType type) override;
  void SetTarget(Transform* t) override;
  void Death() override;
  void Rebirth() override;

  void AddEnemy(Transform* enemy) { enemies.emplace_back(enemy); }
  /// Takes out the first equal entry.
  void RemoveEnemy(Transform* enemy);

  static void Describe(Fields<Sweety>& f);

 private:
  void Init();
  /// Starts a walk aside from the nearest living enemy within minEnemyDistance; returns whether it did.
  bool EnemyCheck();
  void HeroCheck();
  void Walk();
  void Shot();
  void Burst();
};
