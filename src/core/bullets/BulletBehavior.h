#pragma once
// The flight of one bullet, run by the bullet each physics step: a kinematic move clamped to the room the
// bullet was fired in, the range count, and the short ray that turns it off walls.
#include "core/bullets/Bullet.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class Rigidbody;
class Room;
class Transform;
class BulletSkinRotator;

namespace Brimvault {

class BulletBehavior {
 public:
  /// How far ahead a wall turns the bullet.
  static constexpr float kRicochetDistance = 0.7f;

  explicit BulletBehavior(Bullet& bullet);
  virtual ~BulletBehavior() = default;

  Ref<Bullet> bullet;
  Ref<Rigidbody> rbBullet;
  Ref<Transform> bulletTransform;
  int wallMask = 0;
  Ref<BulletSkinRotator> bulletSkinRotator;
  Bullet::BulletProperties bulletProperties;

  /// The clamp rectangle of currentRoom; not used while there is no room.
  Vector3 topRightBorder, bottomLeftBorder;
  Ref<Room> currentRoom;
  /// Distance flown since the shot, clamping not counted off.
  float distanceCompleted = 0;

  virtual void Reset();
  /// One physics step: the floor check while lying, the flight while shooting.
  virtual void PhysicsStep();
  virtual void Move();
  virtual void Stop();

  /// Takes the clamp rectangle of the room (none: no clamping, the old borders stay).
  void SetRoom(Room* room);

 private:
  void Ricochet();
};

}  // namespace Brimvault
