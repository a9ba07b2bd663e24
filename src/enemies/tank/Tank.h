#pragma once
// The tank keeps out of the hero's line: whenever the hero stands in its row or column it drives
// sideways out of it, and every few seconds, with the hero in range and in sight, it plays its attack,
// whose clip event fires eight bullets at once, one along each ground direction. Dying, it throws one to
// three mines into directions free of walls.
#include <array>
#include <memory>

#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/LayerMaskField.h"

class EnemyBullet;
class PlayerRadar;
class Rigidbody;
class TankAnimController;
class TankMine;

class Tank : public Enemy {
 public:
  /// The hero must be nearer than this for an attack.
  float maxShotDistance = 20;
  /// Lower end of the first random walk distance.
  float minMoveDistance = 10;
  /// Seconds between attack attempts.
  float shootingPeriod = 2;
  Ref<Transform> muzzle;
  Ref<EnemyBullet> bulletPref;
  Ref<PlayerRadar> playerRadar;
  LayerMask wallMask;
  Ref<TankMine> minePref;
  /// Width of the band around the tank's row and column that it drives out of.
  float corridorWidth = 3;
  /// A mine direction must be free of walls this far.
  float maxMineDistance = 20;
  float minWalkDistance = 5;
  float maxWalkDistance = 10;
  Ref<TankAnimController> anim;
  std::shared_ptr<const AudioClip> deathSFX, hitSFX;

  // Run-time state.
  Vector3 moveDirection;
  Ref<Rigidbody> rb;
  float timer = 0;
  /// The frame time of the current frame.
  float deltaTime = 0;
  float halfCor = 0;
  float walkDistance = 0;
  float curWalkDistance = 0;
  bool isMoving = false;
  bool isAttacking = false;

  /// Where wall rays start above the tank's position, clear of the floor.
  static constexpr float kRayHeight = 0.5f;

  void Awake() override { Init(); }
  void Update() override;

  void Hit(int damage, BulletType type) override;
  void Attack() override;
  void Move() override;
  void Death() override;
  void Rebirth() override;

  /// The attack clip's event: a bullet along each of the eight directions; it ends the move.
  void Shot();
  /// Throws the mines of a death.
  void ShotMines();
  /// The order in which the mine throw tests its directions.
  static std::array<Vector3, 8> MineDirections();

  static void Describe(Fields<Tank>& f);

 private:
  void Init();
  /// Starts a move out of the hero's column or row, when the hero stands in either.
  void CorridorCheck();
  /// A move along `first` or `second` (left and right, or forward and back), bounded by the wall rays.
  void StartMove(const Vector3& first, const Vector3& second, float minWallDistance);
  Vector3 RayOrigin() const;
  Routine AttackAsync();
};
