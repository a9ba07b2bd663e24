#pragma once
// The unicorn charges. Once it has noticed the hero it rears up (aggressive), charges in a straight line
// at the point where the hero stood, brakes there, idles, wanders one short step in a free direction and
// rears up again. A wall ahead or touched sends it back to idling, and so does a wall between it and the
// hero when a state starts. It hurts only by touch. Movement runs in the physics step; the timed states
// are routines.
#include "enemies/Enemy.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

class UnicornAnimator;
class UnicornSFX;

class Unicorn : public Enemy {
 public:
  LayerMask wallMask;
  float idleStateDuration = 2;
  float aggressiveStateDuration = 1.5f;
  float brakingDuration = 1;
  float walkingDuration = 1;
  float brakingSpeed = 1;
  float walkSpeed = 1;
  float runSpeed = 1;
  /// The charge ends this close to its point.
  float distanceToStop = 0.5f;

  // Run-time state.
  bool isRunning = false;
  bool isBraking = false;
  bool isWalking = false;
  bool sawPlayer = false;
  Ref<Transform> myTransform;
  Ref<Rigidbody> rb;
  /// Where the charge goes.
  Vector3 targetPoint;
  Vector3 direction;
  Ref<UnicornAnimator> anim;
  Ref<UnicornSFX> unicornSFX;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(Collision& collision) override;

  /// The first contact sets the target at once and starts the aggressive state; later ones are ignored.
  void SetTarget(Transform* t) override;
  void Hit(int damage, BulletType type) override;
  void Death() override;
  void Rebirth() override;

  static void Describe(Fields<Unicorn>& f);

 private:
  void Init();
  /// The target's x and z at the unicorn's own height (the hero when there is no target yet).
  Vector3 TargetProjection();
  /// Toward the projection, or zero when a wall stands between.
  Vector3 TargetDirection();
  bool WallAhead(const Vector3& along, float within) const;
  void RotateModel();
  using Enemy::Move;  // the base's step stays reachable beside the unicorn's own paced one
  void Move(float moveSpeed);

  void StartAggressive();
  void StartRun();
  void StartBraking();
  void StartIdle();
  void StartWalk();
  /// Waits, then starts the next state.
  Routine After(float seconds, void (Unicorn::*next)());
};
