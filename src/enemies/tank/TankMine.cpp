/*
 * Carries a mine from throw to blast. Fly pushes the body, Update watches for it to slow down and
 * sets isLanded, and only then can the hero's touch arm it. Arming schedules Explode, which deals
 * the damage, leaves the effect behind and removes the mine.
 */
#include "enemies/tank/TankMine.h"

#include "core/hero/Control.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "services/SFXManager.h"

void TankMine::Describe(Fields<TankMine>& f) {
  f("damage", &TankMine::damage);
  f("damageToEnemies", &TankMine::damageToEnemies);
  f("minPower", &TankMine::minPower);
  f("maxPower", &TankMine::maxPower);
  f("playOnAwake", &TankMine::playOnAwake);
  f("activateDuration", &TankMine::activateDuration);
  f("anim", &TankMine::anim);
  f("explosionRadius", &TankMine::explosionRadius);
  f("playerMask", &TankMine::playerMask);
  f("wallMask", &TankMine::wallMask);
  f("explosionFX", &TankMine::explosionFX);
  f("mineSFX", &TankMine::mineSFX);
}

void TankMine::Awake() {
  rb = GetComponent<Rigidbody>();
  myTransform = &transform();
  // A mine placed ready can be armed at once; a thrown one has to come to rest first.
  isLanded = playOnAwake;
}

// Adds a slight lift, turns the direction from the mine's own axes to the world's, and normalizes
// it so that the random power alone sets the strength. For (1, 0, 0) the push is (1, 0.1, 0)
// before normalizing, so nearly all of it goes along the ground.
void TankMine::Fly(const Vector3& direction) {
  Vector3 push = direction;
  push.y = 0.1f;
  push = transform().TransformDirection(push).normalized() * Random::Range(minPower, maxPower);
  if (rb) rb->AddForce(push, ForceMode::Impulse);
  isLanded = false;
}

void TankMine::Update() {
  if (isLanded || !rb) return;
  // Resting exactly still counts as still flying; a crawl below 0.1 is a landing.
  const float speed = rb->velocity().magnitude();
  if (speed > 0 && speed < 0.1f) isLanded = true;
}

void TankMine::OnTriggerEnter(Collider& other) {
  // A touch in flight does nothing, and wasAtivated keeps later touches from scheduling a second
  // explosion. Nothing here cancels the countdown when the hero steps away.
  if (!isLanded || wasAtivated || !other.CompareTag("Player")) return;
  wasAtivated = true;
  player = other.GetComponentInParent<Control>();
  if (!player) return;
  if (anim) anim->speed *= kArmedSpeed;
  SFXManager::PlaySFX(mineSFX);
  Invoke("Explode", activateDuration, [this] { Explode(); });
}

void TankMine::Explode() {
  Explosion();
  if (explosionFX) {
    GameObject* blast = Instantiate(*explosionFX, transform().position(), Quaternion::identity());
    Destroy(blast, kBlastLifetime);
  }
  Destroy(&gameObject());
}

// The target is brought to the mine's height, so a difference in height cannot tilt the ray into
// the floor or over a wall. The ray ends at the target: from (0, 0, 0) to (3, 1, 4) it runs along
// (3, 0, 4) for 5 units, and a wall beyond that does not count.
bool TankMine::WallTowards(const Vector3& point) const {
  const Vector3 from = rb ? rb->position() : transform().position();
  const Vector3 flat = Vector3(point.x, from.y, point.z) - from;
  return Physics::Raycast(from, flat, flat.magnitude(), wallMask);
}

void TankMine::Explosion() {
  const Vector3 at = rb ? rb->position() : transform().position();
  for (Collider* c : Physics::OverlapSphere(at, explosionRadius, playerMask, QueryTriggerInteraction::Collide)) {
    if (c->CompareTag("Player")) {
      if (Control* hero = c->GetComponentInParent<Control>()) {
        if (!WallTowards(hero->transform().position())) hero->Hit(damage);
        continue;
      }
    }
    if (c->CompareTag("Enemy")) {
      if (Enemy* enemy = c->GetComponentInParent<Enemy>()) {
        // An enemy behind a wall does not use up the single enemy hit; the loop goes on to the
        // next collider.
        if (!WallTowards(enemy->transform().position())) {
          enemy->Hit(damageToEnemies, BulletType::Base);
          return;
        }
      }
    }
  }
}

REGISTER_COMPONENT(TankMine, "TankMine");
