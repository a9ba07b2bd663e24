#pragma once
// The angry brain's twin: it also walks at the hero and backs off near it, but on a narrower bearing
// and for a length drawn each time; it stands still while its shot animation plays, fires through that
// animation's event, and a shot does not end its back-off.
#include <memory>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "enemies/MobAnimControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Rigidbody.h"

namespace Brimvault {
class SlowboatAnimTrigger;
}

class Slowboat : public Enemy {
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
  std::shared_ptr<const AudioClip> shotSFX;

  Ref<Transform> myTransform;
  Ref<Rigidbody> rb;
  Vector3 direction;
  bool isRandomWalk = false;
  float distance = 0;
  float timer = 0;
  float rWalkTimer = 0;
  /// The length of the current back-off.
  float rWalkTime = 0;
  float deltaTime = 0;
  /// Found among its children at creation.
  Ref<Brimvault::SlowboatAnimTrigger> animator;

  void Awake() override { Init(); }
  void Update() override;
  /// Only cancels its delayed calls: a targeting already under way still lands.
  void OnDisable() override;
  void OnDestroy() override;

  void Hit(int damage, BulletType type) override;
  void Attack() override;
  void Move() override;
  void Death() override;
  void Rebirth() override;
  /// The shot animation's event: one bullet at the hero, facing it first.
  void Shot();

  static void Describe(Fields<Slowboat>& f);

 private:
  template <class Shooter, class OnBackOffStart>
  friend void BackOffStep(Shooter&, float, float, OnBackOffStart);

  void Init();
  void ShotTimer();
};
