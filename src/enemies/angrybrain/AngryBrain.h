#pragma once
// A shooter that walks straight at the hero while the hero is far and backs away on a random bearing
// when the hero is near; every shooting period, with the hero in range and in sight, it plays its attack,
// whose animation event fires one spinning bullet.
#include <memory>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "enemies/MobAnimControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Rigidbody.h"

class AngryBrain : public Enemy {
 public:
  float maxShotDistance = 20;
  float minMoveDistance = 10;
  float shootingPeriod = 2;
  float randomWalkTime = 2;
  Ref<Transform> muzzle;
  Ref<EnemyBullet> bulletPref;
  Ref<MobAnimControl> anim;
  Ref<PlayerRadar> playerRadar;
  int wallMask = 0;
  std::shared_ptr<const AudioClip> deathSFX;
  std::shared_ptr<const AudioClip> hitSFX;
  std::shared_ptr<const AudioClip> shotSFX;

  Ref<Transform> myTransform;
  Ref<Rigidbody> rb;
  Vector3 direction;
  bool isRandomWalk = false;
  /// The last measured distance to the hero; a back-off keeps the one measured when it began.
  float distance = 0;
  float timer = 0;
  float rWalkTimer = 0;
  float deltaTime = 0;

  void Awake() override { Init(); }
  void Update() override;

  void Hit(int damage, BulletType type) override;
  void Attack() override;
  void Move() override;
  void Death() override;
  void Rebirth() override;
  /// The attack's animation event: one bullet at the hero; it ends a back-off.
  void Shot();

  static void Describe(Fields<AngryBrain>& f);

 private:
  template <class Shooter, class OnBackOffStart>
  friend void BackOffStep(Shooter&, float, float, OnBackOffStart);

  void Init();
  void ShotTimer();
};
