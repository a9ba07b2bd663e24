#pragma once
// What the slug and the unicorn need of the regular-enemy base beyond the least `Enemy`: a target handed
// over by a radar, the two colliders, the death sequence with colliders off and the rebirth, the enemy's
// own sound source, the clamp to the active room and the touch that hurts the hero. It stands in until the
// full base is in place, and goes then.
#include <memory>

#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class Control;

/// Loops the clip on the source at the effect volume, and stops it with its loop switched off.
void PlayLoopOn(AudioSource& source, const std::shared_ptr<const AudioClip>& clip);
void StopLoopOn(AudioSource& source);

class EnemyStandIn : public Enemy {
 public:
  using Enemy::Hit;
  int bodyDamage = 1;
  Ref<Collider> hitBoxCollider;
  Ref<Collider> solidCollider;
  /// The enemy's own sound source (the base finds it among the children when enabled).
  Ref<AudioSource> sfx;
  /// What the enemy fights: the hero's transform, empty until noticed and after death.
  Ref<Transform> target;
  Vector3 bottomLeftBorder;
  Vector3 topRightBorder;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  /// The radar noticed the hero: the target is taken 0 to 0.8 s later.
  virtual void SetTarget(Transform* t);
  virtual void SetTargetImmediately(Transform* t) { target = t; }
  virtual void HitPlayer(Control& hero);
  void Death() override;
  virtual void Rebirth();

  void SetActiveColliders(bool state);
  void PlaySFX(const std::shared_ptr<const AudioClip>& clip);
  /// Starts the looping clip on the sound source.
  void PlayLoopSFX(const std::shared_ptr<const AudioClip>& clip);
  void StopSFX();

  static void Describe(Fields<EnemyStandIn>& f) {
    f.Inherit<Enemy>();
    f("bodyDamage", &EnemyStandIn::bodyDamage);
    f("hitBoxCollider", &EnemyStandIn::hitBoxCollider);
    f("solidCollider", &EnemyStandIn::solidCollider);
  }

 private:
  void InitDelay();
  Ref<Rigidbody> clampBody_;
};

/// The sphere through which an enemy notices the hero.
class InterimPlayerRadar : public Component {
 public:
  Ref<EnemyStandIn> baseEnemy;
  float radius = 1;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  /// Hands the hero to the enemy when it is within the radius now.
  void Scan();

  static void Describe(Fields<InterimPlayerRadar>& f) {
    f("baseEnemy", &InterimPlayerRadar::baseEnemy);
    f("radius", &InterimPlayerRadar::radius);
  }
};

/// The enemy's hit box: hurts the hero it touches when `damageToPlayer` is set.
class InterimHitBoxEnemy : public Component {
 public:
  Ref<EnemyStandIn> baseEnemy;
  bool damageToPlayer = false;

  void OnTriggerEnter(Collider& other) override;

  static void Describe(Fields<InterimHitBoxEnemy>& f) {
    f("baseEnemy", &InterimHitBoxEnemy::baseEnemy);
    f("damageToPlayer", &InterimHitBoxEnemy::damageToPlayer);
  }
};
