/*
 * Carries an enemy from gaining a target through death to rebirth, with a radar, an animation
 * wrapper and bullets around it. The radar calls SetTarget, which leads after a delay to
 * SetTargetImmediately. The two colliders follow the enemy's life: off at death, on again at
 * rebirth. The animation calls are empty for subclasses to fill, apart from turning, which sets
 * one of two fixed rotations.
 */
#pragma once
// TEMPORARY stand-in of the enemy base API until the full base lands; removed before landing.
#include <memory>

#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class EnemyBase : public Enemy {
 public:
  Ref<Transform> target;
  int bodyDamage = 1;
  Ref<Collider> hitBoxCollider;
  Ref<Collider> solidCollider;

  virtual void SetTarget(Transform* t);
  // Takes effect at once; the delayed SetTarget ends here too, so an override sees both ways of
  // setting a target.
  virtual void SetTargetImmediately(Transform* t) { target = Ref<Transform>(t); }
  virtual void Attack() {}
  virtual void Move() {}
  // Refills the lives and turns the colliders back on. The target that Death cleared is not
  // restored; it has to be set anew.
  virtual void Rebirth() { curLifes = lifes; SetActiveColliders(true); }
  // The target and colliders are dropped first, so the base death already runs without them.
  void Death() override { target = {}; SetActiveColliders(false); Enemy::Death(); }
  void OnDisable() override { StopRoutine("SetTargetDelay"); CancelInvoke(); }
  void PlaySFX(const std::shared_ptr<const AudioClip>&) {}
  // Either collider may be unset and is then passed over.
  void SetActiveColliders(bool on) {
    if (hitBoxCollider) hitBoxCollider->SetEnabled(on);
    if (solidCollider) solidCollider->SetEnabled(on);
  }
  static void Describe(Fields<EnemyBase>& f) {
    f.Inherit<Enemy>();
    f("bodyDamage", &EnemyBase::bodyDamage);
    f("hitBoxCollider", &EnemyBase::hitBoxCollider);
    f("solidCollider", &EnemyBase::solidCollider);
  }
};

class PlayerRadar : public Component {
 public:
  Ref<EnemyBase> baseEnemy;
  // Used both for the trigger sphere in Awake and for Scan, so the two sense the same range.
  float radius = 1;
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void Scan();
  static void Describe(Fields<PlayerRadar>& f) {
    f("baseEnemy", &PlayerRadar::baseEnemy);
    f("radius", &PlayerRadar::radius);
  }
};

class MobAnimControl : public Component {
 public:
  Ref<Transform> myTransforml;
  Vector3 rightRot{0, 0, 0};
  // Left is half a turn about the y axis from right.
  Vector3 leftRot{0, 180, 0};
  // The turns use this transform without a test, so a subclass with its own Awake must call this
  // one.
  void Awake() override { myTransforml = Ref<Transform>(&transform()); }
  virtual void PlayIdle() {}
  virtual void PlayWalk() {}
  virtual void PlayAttack() {}
  virtual void PlayDeath() {}
  virtual void PlayRebirth() {}
  virtual void PlayHit() {}
  virtual void TurnLeft() { myTransforml->SetLocalEulerAngles(leftRot); }
  virtual void TurnRight() { myTransforml->SetLocalEulerAngles(rightRot); }
  // Only x decides: (-1, 0, 5) turns left, while (0, 0, 5), with x at zero, turns right.
  void TurnTo(const Vector3& d) { if (d.x < 0) TurnLeft(); else TurnRight(); }
  static void Describe(Fields<MobAnimControl>&) {}
};

class EnemyBullet : public Component {
 public:
  float speed = 0;
  float distance = 0;
  int damage = 1;
  // Path covered since the last Shot; the bullet ends once this exceeds distance.
  float curDistance = 0;
  bool isUsed = false;
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void Shot(const Vector3& direction, const Vector3& position);
  static void Describe(Fields<EnemyBullet>& f) {
    f("speed", &EnemyBullet::speed);
    f("distance", &EnemyBullet::distance);
    f("damage", &EnemyBullet::damage);
  }
};
class SweetyBullet : public EnemyBullet {
 public:
  static void Describe(Fields<SweetyBullet>& f) { f.Inherit<EnemyBullet>(); }
};
class SlowboatBullet : public EnemyBullet {
 public:
  static void Describe(Fields<SlowboatBullet>& f) { f.Inherit<EnemyBullet>(); }
};

class HitBoxEnemy : public Component {
 public:
  Ref<EnemyBase> baseEnemy;
  bool damageToPlayer = false;
  static void Describe(Fields<HitBoxEnemy>& f) {
    f("baseEnemy", &HitBoxEnemy::baseEnemy);
    f("damageToPlayer", &HitBoxEnemy::damageToPlayer);
  }
};

#include <functional>
class Animator;
namespace CorpseSetup {
void RestoreNextFrame(Component& wrapper, std::function<void()> setup);
void SwapAnimators(bool dead, GameObject* living, Animator* corpse);
}
