/*
 * Runs a mobile shooter whose attack comes in two halves. `Attack` checks the line of fire and
 * starts the shot animation; that animation's event, raised by the relay in `animator`, later
 * calls `Shot`, which makes the bullet. `Init` subscribes to that event and `OnDestroy`
 * unsubscribes. `Move`, `Attack` and `Shot` share `direction`, so aiming also changes where a walk
 * goes.
 */
#include "enemies/slowboat/Slowboat.h"

#include <algorithm>

#include "enemies/BackOffWalk.h"
#include "enemies/slowboat/SlowboatAnimTrigger.h"
#include "platform/content/ContentLoader.h"
#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "progression/SaveMeSystem.h"

REGISTER_COMPONENT(Slowboat, "Slowboat");

void Slowboat::Describe(Fields<Slowboat>& f) {
  f.Inherit<Enemy>();
  f("maxShotDistance", &Slowboat::maxShotDistance);
  f("minMoveDistance", &Slowboat::minMoveDistance);
  f("shootingPeriod", &Slowboat::shootingPeriod);
  f("randomWalkTime", &Slowboat::randomWalkTime);
  f("muzzle", &Slowboat::muzzle);
  f("bulletPref", &Slowboat::bulletPref);
  f("anim", &Slowboat::anim);
  f("playerRadar", &Slowboat::playerRadar);
  f("wallMask", &Slowboat::wallMask);
  f("deathSFX", &Slowboat::deathSFX);
  f("shotSFX", &Slowboat::shotSFX);
  f.Check([](Slowboat& s, const ReadContext& cx) {
    RequireSet(cx, {{"bulletPref", bool(s.bulletPref)}, {"muzzle", bool(s.muzzle)}, {"anim", bool(s.anim)},
                    {"playerRadar", bool(s.playerRadar)}});
    // `Init` subscribes to the relay without testing it, so content lacking one has to be refused
    // here.
    if (!s.gameObject().GetComponentInChildren<Brimvault::SlowboatAnimTrigger>(true)) {
      cx.Fail("the slowboat needs a SlowboatAnimTrigger among its children");
    }
  });
}

void Slowboat::Init() {
  curLifes = lifes;
  myTransform = Ref<Transform>(&transform());
  rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
  timer = rWalkTimer = 0;
  animator = Ref<Brimvault::SlowboatAnimTrigger>(GetComponentInChildren<Brimvault::SlowboatAnimTrigger>(true));
  animator->OnShoted.Add(this, &Slowboat::Shot);
}

void Slowboat::OnDestroy() {
  if (animator) animator->OnShoted.Remove(this, &Slowboat::Shot);
}

void Slowboat::OnDisable() { CancelInvoke(); }

// The length draw spreads one second either way: a `randomWalkTime` of 2 gives 1 to 3 seconds.
// With 0.5 the range would start at -0.5, so negative draws become 0.
void Slowboat::Update() {
  // It stands still while its shot animation plays.
  if (!target || !isAlive() || animator->isShooting()) return;
  // A narrower bearing than the angry brain's, and a length drawn for each back-off.
  BackOffStep(*this, 45, rWalkTime,
              [this] { rWalkTime = std::max(0.f, Random::Range(randomWalkTime - 1, randomWalkTime + 1)); });
}

// The timer starts over whether or not a shot came of it. With a period of 2, a hero out of range
// at that moment who steps in just after is not tried again until a further 2 seconds have been
// counted.
void Slowboat::ShotTimer() {
  timer += deltaTime;
  if (timer < shootingPeriod) return;
  if (maxShotDistance > distance && !SaveMeSystem::isActive) Attack();
  timer = 0;
}

// Height is dropped first, so both the turn and the step stay level. Normalising makes the pace
// depend on `speed` alone, not on how far away the aim point was.
void Slowboat::Move() {
  direction.y = 0;
  anim->TurnTo(direction);
  if (speed != 0) animator->PlayWalk();
  rb->MovePosition(rb->position() + direction.normalized() * speed * deltaTime);
}

void Slowboat::Attack() {
  const Vector3 from = muzzle->position();
  direction = target->position() - from;
  // The ray ends at the target, so a wall behind the hero does not block the shot. `direction` is
  // already overwritten here, even when the shot is called off.
  if (Physics::Raycast(from, direction, Vector3::Distance(from, target->position()), wallMask)) return;
  anim->TurnTo(direction);
  animator->PlayShot();
}

void Slowboat::Shot() {
  // The shot event can come after the target is gone (a death mid-animation); it then fires nothing.
  if (!target) return;
  // The aim is taken afresh, since the hero may have moved between the start of the animation and
  // this event.
  const Vector3 from = muzzle->position();
  anim->TurnTo(target->position() - from);
  EnemyBullet* bullet = Instantiate(*bulletPref, from, Quaternion::identity());
  // A back-off goes on, now along the aim.
  direction = target->position() - from;
  bullet->Shot(direction, from);
  PlaySFX(shotSFX);
  Log::Info("{} shoots", gameObject().name);
}

void Slowboat::Hit(int damage, BulletType type) {
  if (!TakeHit(damage, type)) return;
  // Also clears the relay's shooting flag, so `Update` no longer holds the slowboat still.
  animator->PlayHit();
  ShowLifes();
}

void Slowboat::Death() {
  Enemy::Death();
  anim->PlayDeath();
  PlaySFX(deathSFX);
}

void Slowboat::Rebirth() {
  Enemy::Rebirth();
  anim->PlayRebirth();
  playerRadar->Scan();
}
