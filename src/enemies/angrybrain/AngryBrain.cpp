/*
 * Runs a shooter whose attack has two halves. ShotTimer counts up to the shooting period and calls
 * Attack, which checks the line to the hero and starts the animation; the bullet itself leaves in
 * Shot, called from that animation's event. Walking and backing off are driven through
 * BackOffStep, and `direction` is shared by walking, aiming and shooting.
 */
#include "enemies/angrybrain/AngryBrain.h"

#include "enemies/BackOffWalk.h"
#include "platform/content/ContentLoader.h"
#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "progression/SaveMeSystem.h"

REGISTER_COMPONENT(AngryBrain, "AngryBrain");

void AngryBrain::Describe(Fields<AngryBrain>& f) {
  f.Inherit<Enemy>();
  f("maxShotDistance", &AngryBrain::maxShotDistance);
  f("minMoveDistance", &AngryBrain::minMoveDistance);
  f("shootingPeriod", &AngryBrain::shootingPeriod);
  f("randomWalkTime", &AngryBrain::randomWalkTime);
  f("muzzle", &AngryBrain::muzzle);
  f("bulletPref", &AngryBrain::bulletPref);
  f("anim", &AngryBrain::anim);
  f("playerRadar", &AngryBrain::playerRadar);
  f("wallMask", &AngryBrain::wallMask);
  f("deathSFX", &AngryBrain::deathSFX);
  f("hitSFX", &AngryBrain::hitSFX);
  f("shotSFX", &AngryBrain::shotSFX);
  f.Check([](AngryBrain& a, const ReadContext& cx) {
    // These four are used below without a null test, so content that leaves one empty has to fail
    // here.
    RequireSet(cx, {{"bulletPref", bool(a.bulletPref)}, {"muzzle", bool(a.muzzle)}, {"anim", bool(a.anim)},
                    {"playerRadar", bool(a.playerRadar)}});
  });
}

void AngryBrain::Init() {
  curLifes = lifes;
  myTransform = Ref<Transform>(&transform());
  rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
  timer = rWalkTimer = 0;
}

void AngryBrain::Update() {
  if (!target || !isAlive()) return;
  // Backs off on a bearing up to 90 degrees either side, always for `randomWalkTime`.
  BackOffStep(*this, 90, randomWalkTime, [] {});
}

void AngryBrain::ShotTimer() {
  timer += deltaTime;
  if (timer < shootingPeriod) return;
  if (maxShotDistance > distance) Attack();
  // The timer restarts even if the hero was out of range or Attack gave up, so the next try comes
  // a whole period later: at distance 25 with a range of 20, nothing is played and another 2 s
  // pass.
  timer = 0;
}

void AngryBrain::Move() {
  // Attack and Shot leave a height in `direction`; it is dropped so the walk stays level.
  direction.y = 0;
  anim->TurnTo(direction);
  anim->PlayWalk();
  rb->MovePosition(rb->position() + direction.normalized() * speed * deltaTime);
}

void AngryBrain::Attack() {
  // During a back-off this stays the walking direction: the rest of it heads for the hero.
  direction = target->position() - muzzle->position();
  const Vector3 at = myTransform->position();
  // The ray is only as long as the way to the hero, so a wall behind the hero does not hold back
  // the attack.
  if (Physics::Raycast(at, direction, Vector3::Distance(at, target->position()), wallMask) || SaveMeSystem::isActive) return;
  anim->TurnTo(direction);
  anim->PlayAttack();
}

void AngryBrain::Shot() {
  // The event comes some time after Attack, and the target may be gone by then.
  if (!target) return;
  const Vector3 from = muzzle->position();
  EnemyBullet* bullet = Instantiate(*bulletPref, from, Quaternion::identity());
  direction = target->position() - from;
  bullet->Shot(direction, from);
  isRandomWalk = false;
  PlaySFX(shotSFX);
  Log::Info("{} shoots", gameObject().name);
}

void AngryBrain::Hit(int damage, BulletType type) {
  if (!TakeHit(damage, type)) return;
  anim->PlayHit();
  PlaySFX(hitSFX);
  ShowLifes();
}

void AngryBrain::Death() {
  Enemy::Death();
  anim->PlayDeath();
  PlaySFX(deathSFX);
}

void AngryBrain::Rebirth() {
  Enemy::Rebirth();
  anim->PlayRebirth();
  playerRadar->Scan();
}
