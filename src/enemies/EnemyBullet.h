#pragma once
// The enemies' projectile: it flies straight until its range is spent, ends on its first contact with a
// body or a wall (a wall, a prop, the floor or the hero alike) and hurts the hero at most once. It flies
// through every other trigger: a hero bullet's pick-up zone, a mine, a door's clear area. Its template
// needs a rigid body. Each shooter makes a copy of its template and calls Shot at once.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Rigidbody;

class EnemyBullet : public Component {
 public:
  /// Units per second, range in units, and what a hit costs the hero.
  float speed = 0;
  float distance = 0;
  int damage = 0;

  Ref<Rigidbody> rb;
  Ref<Transform> myTransform;
  float curDistance = 0;
  bool isUsed = false;

  void Awake() override;
  virtual void Initialize();
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  /// Whether a contact with that collider ends the bullet: a solid one, or any on a wall layer.
  static bool EndsOn(const Collider& other);
  /// Destroys the bullet's object at the end of the frame.
  virtual void DestroyBullet();

  /// Starts the flight at position along direction; the vertical part stays, so a shot at a target above
  /// or below the muzzle climbs or sinks.
  void Shot(const Vector3& direction, const Vector3& position);

  static void Describe(Fields<EnemyBullet>& f);

 protected:
  /// One physics step of flight, asked of the body so that it moves with collisions.
  void Move();
};

// Each enemy kind's template has a bullet type of its own; they add nothing.
class SlowboatBullet : public EnemyBullet {
 public:
  static void Describe(Fields<SlowboatBullet>& f) { f.Inherit<EnemyBullet>(); }
};
class SlytherinBullet : public EnemyBullet {
 public:
  static void Describe(Fields<SlytherinBullet>& f) { f.Inherit<EnemyBullet>(); }
};
class SweetyBullet : public EnemyBullet {
 public:
  static void Describe(Fields<SweetyBullet>& f) { f.Inherit<EnemyBullet>(); }
};
class TankBullet : public EnemyBullet {
 public:
  static void Describe(Fields<TankBullet>& f) { f.Inherit<EnemyBullet>(); }
};

/// Marks the turret's projectile template; it is no enemy bullet of its own.
class TurretBullet : public Component {
 public:
  static void Describe(Fields<TurretBullet>&) {}
};
