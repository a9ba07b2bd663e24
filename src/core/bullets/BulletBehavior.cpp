/*
 * Flies one bullet, step by step, while it is shooting. Move pushes it along its forward direction
 * and clamps it to the room's rectangle, then Ricochet looks ahead for a wall and turns the
 * transform, which sets the direction of the next step. The distance summed in Move ends the shot
 * once it passes the maximum.
 */
#include "core/bullets/BulletBehavior.h"

#include <cmath>

#include "core/bullets/BulletSkinRotator.h"
#include "dungeon/Room.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Brimvault {

BulletBehavior::BulletBehavior(Bullet& b)
    : bullet(&b),
      rbBullet(b.GetRigidbody()),
      bulletTransform(&b.transform()),
      wallMask(Bullet::GetWallMask()),
      bulletSkinRotator(b.GetSkinRotator()),
      bulletProperties(b.properties) {}

void BulletBehavior::Reset() { distanceCompleted = 0; }

void BulletBehavior::SetRoom(Room* room) {
  currentRoom = room;
  if (!room) return;
  const Vector3 size = room->TemplateSize();
  const Vector3 c = room->transform().position() - Vector3(0.5f, 0, 0.5f);
  // Keeps the bullet 0.8 inside each side: a room 10 wide gives hx = (10 - 1.6) * 0.5 = 4.2.
  const float hx = (size.x - 1.6f) * 0.5f;
  const float hz = (size.z - 1.6f) * 0.5f;
  topRightBorder = c + Vector3(hx, 0, hz);
  bottomLeftBorder = c + Vector3(-hx, 0, -hz);
}

void BulletBehavior::PhysicsStep() {
  if (!rbBullet) return;
  if (!bullet->isShooting) {
    // Fell out of the room: available again.
    if (rbBullet->position().y < -1) bullet->Deactivate();
    return;
  }
  Move();
  if (distanceCompleted > bulletProperties.distanceMax) bullet->Stop();
  Ricochet();
  // Also in the step that stopped the bullet: the sprite then lies at its last flight angle.
  if (bulletSkinRotator) bulletSkinRotator->DoFlyRotationMagic();
}

void BulletBehavior::Move() {
  const Vector3 p = rbBullet->position();
  Vector3 n = p + bulletTransform->forward() * bulletProperties.speed * Time::fixedDeltaTime();
  // Measured before the clamp, so a bullet held at a border still uses up its range and stops.
  distanceCompleted += (n - p).magnitude();
  if (currentRoom) {
    n.x = Mathf::Clamp(n.x, bottomLeftBorder.x, topRightBorder.x);
    n.z = Mathf::Clamp(n.z, bottomLeftBorder.z, topRightBorder.z);
  }
  rbBullet->MovePosition(n);
}

void BulletBehavior::Ricochet() {
  const Vector3 forward = bulletTransform->forward();
  RaycastHit hit;
  if (!Physics::Raycast(bulletTransform->position(), forward, hit, kRicochetDistance, wallMask)) return;
  bullet->fxRicochet.Play(hit.point);
  const Vector3 r = Vector3::Reflect(forward, hit.normal);
  // Turns a direction into a yaw where 0 faces +z: r = (1, 0, 0) gives 90 - 0 = 90, and r = (0, 0,
  // 1) gives 90 - 90 = 0.
  bulletTransform->SetEulerAngles(Vector3(0, 90 - std::atan2(r.z, r.x) * 57.29578f, 0));
}

void BulletBehavior::Stop() {
  if (bulletSkinRotator) bulletSkinRotator->Stop();
}

}  // namespace Brimvault
