#pragma once
// The slytherin burrows: it walks toward the hero for a few seconds, shoots once, digs in, travels
// underground in a random direction free of walls, surfaces, shoots again, rests and starts over. Each
// step is a state component on a child object of its own; exactly one state object is active at a time.
// Clip events of its animator (SlytherinAnimTrigger) drive the steps tied to digging and surfacing.
#include <array>
#include <memory>

#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/LayerMaskField.h"

class EnemyBullet;
class PlayerRadar;
class Rigidbody;
class SlytherinAnimController;
class SlytherinState;

class Slytherin : public Enemy {
 public:
  LayerMask wallMask;
  Ref<EnemyBullet> bulletPref;
  Ref<Transform> muzzle;
  Ref<PlayerRadar> playerRadar;
  std::shared_ptr<const AudioClip> deathSFX, hitSFX;
  Ref<SlytherinState> idleState, walkingState, shootingState, hideState, walkingUndergroundState, showingState,
      restingState;

  Ref<Rigidbody> rigidbody;
  Ref<SlytherinAnimController> animController;
  Ref<SlytherinState> currentState, previousState;

  /// Where wall rays start above the body's position, clear of the floor.
  static constexpr float kRayHeight = 0.5f;

  void Awake() override;
  void Start() override;

  /// Leaves the current state and enters `state`. Walking is entered only while alive.
  void SetState(SlytherinState* state);
  /// Passes a clip event to the current state.
  void StateTriggered();
  /// After a shot: hiding when the shot followed a walk, resting when it followed surfacing.
  void ShootingIsOver();

  /// The target at once; the walk begins 0 to 0.8 s later.
  void SetTarget(Transform* newTarget) override;
  void Hit(int damage, BulletType type) override;
  /// Poison takes only above ground.
  void HitDelay(int damage, float delay, BulletType type) override;
  void Death() override;
  void Rebirth() override;

  /// (target − body), normalised; zero without a target.
  Vector3 DirectionToTarget() const;
  /// (target − muzzle), normalised; zero without a target.
  Vector3 DirectionMuzzleToTarget() const;
  Vector3 BodyPosition() const;
  void SetBodyPosition(const Vector3& p);
  /// Whether a ray from above the body along `direction` meets a wall within `distance`.
  bool WallAhead(const Vector3& direction, float distance) const;

  static void Describe(Fields<Slytherin>& f);

 private:
  void Init();
  void ReactDelay();
  std::array<SlytherinState*, 7> States() const;
  /// Every state object off, each state stopped.
  void StopAllStates();
};
