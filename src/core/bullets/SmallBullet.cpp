/*
 * Drives a fragment from Shot until its range is used up. Each physics step moves it, checks the
 * range, looks ahead for a wall and then lets the sprite follow the new heading. Trigger contacts
 * deal damage on the side and do not end the flight.
 */
#include "core/bullets/SmallBullet.h"

#include <cmath>

#include "core/bullets/BulletSkinRotator.h"
#include "enemies/Enemy.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "services/SFXManager.h"

void SmallBullet::Describe(Fields<SmallBullet>& f) {
  f("wallMask", &SmallBullet::wallMask);
  f("speed", &SmallBullet::speed);
  f("distance", &SmallBullet::distance);
  f("damage", &SmallBullet::damage);
  f("ricochetFX", &SmallBullet::ricochetFX);
  f("hitFX", &SmallBullet::hitFX);
  f("explosionFX", &SmallBullet::explosionFX);
  f("ricochetSFX", &SmallBullet::ricochetSFX);
  f("explode", &SmallBullet::explode);
  f("explosionRadius", &SmallBullet::explosionRadius);
  f("enemyMask", &SmallBullet::enemyMask);
}

namespace {
void MakeAt(const Ref<GameObject>& pref, const Vector3& at) {
  if (pref) Instantiate(*pref, at, pref->transform().rotation());
}
}  // namespace

void SmallBullet::Awake() {
  rb = GetComponent<Rigidbody>();
  myTransform = &transform();
  curDistance = 0;
  skinRotator = GetComponentInChildren<BulletSkinRotator>(true);
  if (skinRotator) skinRotator->Initialize(transform());
}

// Awake must have run, since myTransform is used unchecked. Detaching first keeps a moving parent
// from carrying the fragment along, and resetting curDistance gives each shot its full range.
void SmallBullet::Shot(const Vector3& direction, const Vector3& position, BulletType bulletType) {
  myTransform->SetParent(nullptr);
  myTransform->SetPosition(position);
  gameObject().SetActive(true);
  curDistance = 0;
  myTransform->SetForward(direction.normalized());
  isShooting = true;
  type = bulletType;
  if (rb) rb->SetIsKinematic(true);
}

void SmallBullet::FixedUpdate() {
  if (!isShooting) return;
  Move();
  // Spent: gone at the end of the frame; this step still turns it off a wall.
  if (curDistance > distance) Destroy(&gameObject());
  Ricochet();
  if (skinRotator) skinRotator->DoFlyRotationMagic();
}

void SmallBullet::Move() {
  const Vector3 p = rb ? rb->position() : myTransform->position();
  const Vector3 target = p + myTransform->forward() * speed * Time::fixedDeltaTime();
  // Range is counted along the path, so distance flown before and after a bounce adds up.
  curDistance += Vector3::Distance(p, target);
  if (rb) {
    rb->MovePosition(target);
  } else {
    myTransform->SetPosition(target);
  }
}

void SmallBullet::Ricochet() {
  const Vector3 forward = myTransform->forward();
  RaycastHit hit;
  // The ray reaches one step ahead plus 0.1: at speed 10 and a 0.02 s step, 0.3 units.
  if (!Physics::Raycast(myTransform->position(), forward, hit, speed * Time::fixedDeltaTime() + 0.1f, wallMask)) return;
  const Vector3 r = Vector3::Reflect(forward, hit.normal);
  // Converts the reflected direction to a yaw, where 0 faces +z: r = (1, 0, 0) gives 90, r = (0,
  // 0, 1) gives 0. Any vertical part is dropped, so the flight stays level.
  myTransform->SetEulerAngles(Vector3(0, 90 - std::atan2(r.z, r.x) * 57.29578f, 0));
  if (ricochetFX) {
    MakeAt(ricochetFX, hit.point);
    SFXManager::PlaySFX(ricochetSFX);
  }
}

void SmallBullet::OnTriggerEnter(Collider& other) {
  if (!isShooting) return;
  // Tested before the enemy tag, so any trigger contact sets off a blast, not just an enemy.
  if (explode) {
    Explode();
    return;
  }
  if (!other.CompareTag("Enemy")) return;
  Enemy* enemy = other.GetComponentInParent<Enemy>();
  if (!enemy || enemy->isDead()) return;
  enemy->Hit(damage, type);
  MakeAt(hitFX, other.transform().position());
}

void SmallBullet::Explode() {
  const Vector3 at = myTransform->position();
  for (Collider* c : Physics::OverlapSphere(at, explosionRadius, enemyMask)) {
    Enemy* enemy = c->GetComponentInParent<Enemy>();
    if (!enemy) continue;
    const Vector3 p = enemy->transform().position();
    // Taken at the blast's own height, so the wall check runs level whatever the enemy's height.
    const Vector3 flat = Vector3(p.x, at.y, p.z) - at;
    // Walls between the blast and the enemy shield it; once per collider in range.
    if (Physics::Raycast(at, flat.normalized(), flat.magnitude(), wallMask)) continue;
    enemy->Hit(damage, type);
  }
  MakeAt(explosionFX, at);
}

REGISTER_COMPONENT(SmallBullet, "SmallBullet");
