/*
 * Flies a projectile in physics steps and settles what its contacts do. Awake fetches the body,
 * then Initialize caches the transform that Shot and Move rely on, so Shot has to come after
 * Awake. Each FixedUpdate adds the step's length to curDistance, and either a spent range or an
 * ending contact leads to DestroyBullet.
 */
#include "enemies/EnemyBullet.h"

#include "core/hero/Control.h"
#include "dungeon/Wall.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void EnemyBullet::Describe(Fields<EnemyBullet>& f) {
  f("speed", &EnemyBullet::speed);
  f("distance", &EnemyBullet::distance);
  f("damage", &EnemyBullet::damage);
  f.Check([](EnemyBullet& bullet, const ReadContext& cx) {
    if (!bullet.GetComponent<Rigidbody>()) cx.Fail("the enemy bullet '" + bullet.gameObject().name + "' has no Rigidbody");
  });
}

void EnemyBullet::Awake() {
  rb = GetComponent<Rigidbody>();
  Initialize();
}

void EnemyBullet::Initialize() {
  myTransform = &transform();
  curDistance = 0;
}

void EnemyBullet::FixedUpdate() {
  Move();
  // The check follows the step and is strict: with steps of 0.5 and a distance of 1, the bullet
  // goes on the third step, at 1.5.
  if (distance < curDistance) DestroyBullet();
}

void EnemyBullet::Move() {
  if (!rb) return;
  const Vector3 from = rb->position();
  const Vector3 next = from + myTransform->forward() * (speed * Time::fixedDeltaTime());
  curDistance += Vector3::Distance(from, next);
  rb->MovePosition(next);
}

bool EnemyBullet::EndsOn(const Collider& other) {
  // The shift turns a layer index into its mask bit: layer 3 gives 8.
  return !other.isTrigger() || (Wall::maskValue() & (1 << other.gameObject().layer)) != 0;
}

void EnemyBullet::OnTriggerEnter(Collider& other) {
  if (isUsed || !EndsOn(other)) return;
  // Set before anything else, because destruction waits for the end of the frame and a second
  // contact could still arrive until then.
  isUsed = true;
  DestroyBullet();  // the object goes at the end of the frame: the hit below still lands
  if (!other.CompareTag("Player")) return;
  if (Control* hero = other.GetComponentInParent<Control>()) hero->Hit(damage);
}

void EnemyBullet::DestroyBullet() { Destroy(&gameObject()); }

void EnemyBullet::Shot(const Vector3& direction, const Vector3& position) {
  myTransform->SetPosition(position);
  curDistance = 0;
  myTransform->SetForward(direction.normalized());
}

REGISTER_COMPONENT(EnemyBullet, "EnemyBullet");
REGISTER_COMPONENT(SlowboatBullet, "SlowboatBullet");
REGISTER_COMPONENT(SlytherinBullet, "SlytherinBullet");
REGISTER_COMPONENT(SweetyBullet, "SweetyBullet");
REGISTER_COMPONENT(TankBullet, "TankBullet");
REGISTER_COMPONENT(TurretBullet, "TurretBullet");
