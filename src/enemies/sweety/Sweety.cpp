/*
 * Runs a gunner that switches between closing in on its target and timed walks aside. Outside such
 * a walk, Update first looks for a living enemy too near, then for a hero too near, and these
 * checks leave behind the direction that Walk follows. Walk also advances the shot timer, so shots
 * come during both kinds of movement. Death sets off the burst, and Rebirth resets the timers and
 * the enemy list before the radar scans again.
 */
#include "enemies/sweety/Sweety.h"

#include <algorithm>

#include "core/hero/Control.h"
#include "enemies/GroundBearing.h"
#include "enemies/sweety/SweetyAnimControl.h"
#include "enemies/sweety/SweetyWeapon.h"
#include "platform/content/ContentLoader.h"
#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progression/SaveMeSystem.h"

REGISTER_COMPONENT(Sweety, "Sweety");

void Sweety::Describe(Fields<Sweety>& f) {
  f.Inherit<Enemy>();
  f("maxShotDistance", &Sweety::maxShotDistance);
  f("minPlayerDistance", &Sweety::minPlayerDistance);
  f("minEnemyDistance", &Sweety::minEnemyDistance);
  f("shotDuration", &Sweety::shotDuration);
  f("rWalkDuration", &Sweety::rWalkDuration);
  f("bulletPref", &Sweety::bulletPref);
  f("muzzle", &Sweety::muzzle);
  f("playerRadar", &Sweety::playerRadar);
  f("explosionVictim", &Sweety::explosionVictim);
  f("explosionRadius", &Sweety::explosionRadius);
  f("explosionDamage", &Sweety::explosionDamage);
  f("anim", &Sweety::anim);
  f("weapon", &Sweety::weapon);
  f("wallMask", &Sweety::wallMask);
  f("deathSFX", &Sweety::deathSFX);
  f("hitSFX", &Sweety::hitSFX);
  f("shotSFX", &Sweety::shotSFX);
  // These five are used without a test later on, so the content has to set them.
  f.Check([](Sweety& s, const ReadContext& cx) {
    RequireSet(cx, {{"bulletPref", bool(s.bulletPref)}, {"muzzle", bool(s.muzzle)}, {"playerRadar", bool(s.playerRadar)},
                    {"anim", bool(s.anim)}, {"weapon", bool(s.weapon)}});
  });
}

void Sweety::Init() {
  curLifes = lifes;
  shotTimer = walkTimer = 0;
  isWalkingRandom = false;
  rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
  enemies.clear();
}

void Sweety::Update() {
  if (!isAlive()) return;
  deltaTime = Time::deltaTime();
  // Halves any speed left by a push each frame, 4 to 2 to 1, since walking itself goes through
  // MovePosition.
  if (rb && rb->velocity().magnitude() > 0) rb->SetVelocity(rb->velocity() * 0.5f);
  if (!isWalkingRandom) {
    // Without a target it still moves aside from enemies, but does not approach or shoot.
    if (!target) {
      EnemyCheck();
    } else if (!EnemyCheck()) {
      HeroCheck();
      Walk();
    }
    return;
  }
  walkTimer += deltaTime;
  // This frame passes without a step; the next one chooses a direction afresh.
  if (walkTimer >= rWalkDuration) {
    isWalkingRandom = false;
    return;
  }
  Walk();
}

bool Sweety::EnemyCheck() {
  // Entries whose enemy no longer exists go first, because the loop below dereferences each one.
  std::erase_if(enemies, [](const Ref<Transform>& e) { return !e; });
  const Vector3 at = transform().position();
  const Transform* nearest = nullptr;
  float best = 999;
  for (const Ref<Transform>& e : enemies) {
    const Enemy* enemy = e->GetComponent<Enemy>();
    if (!enemy || enemy->isDead()) continue;
    const float d = Vector3::Distance(at, e->position());
    if (d < best) {
      best = d;
      nearest = e.Get();
    }
  }
  // An enemy at exactly minEnemyDistance still counts as too near.
  if (!nearest || best > minEnemyDistance) return false;
  direction = TurnedAtRandom(at - nearest->position(), 90);
  // While the flag is set Update skips both checks, so this direction holds for rWalkDuration.
  walkTimer = 0;
  isWalkingRandom = true;
  return true;
}

void Sweety::HeroCheck() {
  const Vector3 at = transform().position();
  const Vector3 hero = target->position();
  // With minPlayerDistance 10, a hero 6 units away starts a walk aside, and one at 10 is still
  // approached.
  if (Vector3::Distance(hero, at) < minPlayerDistance) {
    direction = TurnedAtRandom(at - hero, 90);
    walkTimer = 0;
    isWalkingRandom = true;
  } else {
    // A new bearing every frame: the approach wavers.
    direction = TurnedAtRandom(hero - at, 45);
  }
}

void Sweety::Walk() {
  shotTimer += deltaTime;
  if (shotTimer >= shotDuration) Shot();
  const Vector3 at = transform().position();
  // It faces the target even while walking away from it; without one it faces where it walks.
  anim->TurnTo(target ? target->position() - at : direction);
  anim->PlayWalk();
  // A wall within 1.5 units ahead holds it in place, though the shot timer and animation have
  // already moved on.
  if (Physics::Raycast(at, direction, 1.5f, wallMask)) return;
  rb->MovePosition(rb->position() + direction.normalized() * speed * deltaTime);
}

void Sweety::Shot() {
  // Out of range the timer keeps running, so the shot comes as soon as the hero is in range.
  if (!target || Vector3::Distance(target->position(), transform().position()) > maxShotDistance) return;
  // Reset before the wall test, so a blocked shot costs a full shotDuration before the next try.
  shotTimer = 0;
  const Vector3 from = muzzle->position();
  const Vector3 v = target->position() - from;
  if (Physics::Raycast(from, v, Vector3::Distance(from, target->position()), wallMask) || SaveMeSystem::isActive) return;
  EnemyBullet* bullet = Instantiate(*bulletPref, from, Quaternion::identity());
  bullet->Shot(v, from);
  anim->PlayAttack();
  PlaySFX(shotSFX);
  Log::Info("{} shoots", gameObject().name);
}

void Sweety::Hit(int damage, BulletType type) {
  if (!TakeHit(damage, type)) return;
  anim->PlayHit();
  PlaySFX(hitSFX);
  ShowLifes();
}

void Sweety::SetTarget(Transform* t) {
  Enemy::SetTarget(t);
  // The gun keeps a target of its own, which must change together with the sweety's.
  weapon->target = Ref<Transform>(t);
}

void Sweety::Death() {
  Enemy::Death();
  anim->PlayDeath();
  Burst();
  PlaySFX(deathSFX);
}

void Sweety::Burst() {
  const Vector3 at = transform().position();
  for (Collider* c : Physics::OverlapSphere(at, explosionRadius, explosionVictim)) {
    if (!c->CompareTag("Player")) continue;
    Control* hero = c->GetComponentInParent<Control>();
    if (!hero) continue;
    const Vector3 heroAt = c->transform().position();
    // The hero's height is replaced by the sweety's, so the ray runs level: from (0, 1, 0) to a
    // hero at (3, 0, 4) it is (3, 0, 4), 5 units long. A wall on that line shields the hero.
    const Vector3 f = Vector3(heroAt.x, at.y, heroAt.z) - at;
    if (Physics::Raycast(at, f, f.magnitude(), wallMask)) continue;
    hero->Hit(explosionDamage);
    Log::Info("{} bursts on the hero", gameObject().name);
    return;  // the hero is hurt at most once
  }
}

void Sweety::Rebirth() {
  Enemy::Rebirth();
  Init();
  anim->PlayRebirth();
  playerRadar->Scan();
}

// An enemy listed once for each of two colliders stays listed until both have left.
void Sweety::RemoveEnemy(Transform* enemy) {
  const auto it = std::find_if(enemies.begin(), enemies.end(), [&](const Ref<Transform>& e) { return e.Get() == enemy; });
  if (it != enemies.end()) enemies.erase(it);
}
