/*
 * Gives enemies a delayed choice of target, the radar its sphere and its scan, and bullets their
 * flight. A radar that meets a collider tagged "Player" hands the transform to its enemy, which
 * takes it up after a random wait. A bullet is placed and aimed by Shot, then advances in physics
 * steps until it has covered its distance or touched something.
 */
#include "enemies/standin/BaseStandIn.h"

#include "core/hero/Control.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"

REGISTER_COMPONENT(EnemyBase, "EnemyBase");
REGISTER_COMPONENT(PlayerRadar, "PlayerRadar");
REGISTER_COMPONENT(MobAnimControl, "MobAnimControl");
REGISTER_COMPONENT(EnemyBullet, "EnemyBullet");
REGISTER_COMPONENT(SweetyBullet, "SweetyBullet");
REGISTER_COMPONENT(SlowboatBullet, "SlowboatBullet");
REGISTER_COMPONENT(HitBoxEnemy, "HitBoxEnemy");

namespace {
// The enemy can be gone when the wait of up to 0.8 seconds ends, so it is tested before use.
Routine TargetLater(Ref<EnemyBase> e, Ref<Transform> t) {
  co_await Seconds{Random::Range(0.f, 0.8f)};
  if (e) e->SetTargetImmediately(t.Get());
}
}  // namespace

// The routine's name is the one OnDisable stops, so an enemy disabled during the wait does not
// gain a target from it.
void EnemyBase::SetTarget(Transform* t) { StartRoutine("SetTargetDelay", TargetLater(Ref<EnemyBase>(this), Ref<Transform>(t))); }

void PlayerRadar::Awake() {
  if (auto* s = GetComponent<SphereCollider>()) s->SetRadius(radius);
}
void PlayerRadar::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player") && baseEnemy) baseEnemy->SetTarget(&other.transform());
}
// Asks for the colliders inside the radius now, so a hero already standing there is found without
// an enter event. The first one tagged "Player" is taken; baseEnemy must be set by then.
void PlayerRadar::Scan() {
  for (Collider* c : Physics::OverlapSphere(transform().position(), radius, Control::layer())) {
    if (c->CompareTag("Player")) {
      baseEnemy->SetTarget(&c->transform());
      return;
    }
  }
}

void EnemyBullet::Awake() { curDistance = 0; }
// FixedUpdate flies along the forward axis set here, so the direction may have any length but
// zero.
void EnemyBullet::Shot(const Vector3& direction, const Vector3& position) {
  transform().SetPosition(position);
  curDistance = 0;
  transform().SetForward(direction.normalized());
}
void EnemyBullet::FixedUpdate() {
  auto* rb = GetComponent<Rigidbody>();
  // The step is speed times 0.02 for each call: a speed of 10 moves the bullet 0.2 units.
  const Vector3 next = rb->position() + transform().forward() * speed * 0.02f;
  curDistance += Vector3::Distance(rb->position(), next);
  rb->MovePosition(next);
  if (distance < curDistance) ::Destroy(&gameObject());
}
void EnemyBullet::OnTriggerEnter(Collider& other) {
  // A bullet can meet several colliders before it is gone; the flag lets the first one count
  // alone, so the hero is hurt at most once.
  if (isUsed) return;
  isUsed = true;
  ::Destroy(&gameObject());
  if (other.CompareTag("Player")) {
    if (auto* c = other.GetComponentInParent<Control>()) c->Hit(damage);
  }
}

#include "platform/animation/Animator.h"
namespace CorpseSetup {
namespace {
Routine Later(std::function<void()> setup) {
  co_await NextFrame{};
  setup();
}
}  // namespace
// The setup runs a frame later, so whatever it captures must still be valid then.
void RestoreNextFrame(Component& wrapper, std::function<void()> setup) { wrapper.StartRoutine("CorpseSetup", Later(std::move(setup))); }
void SwapAnimators(bool dead, GameObject* living, Animator* corpse) {
  if (living) living->SetActive(!dead);
  if (corpse) {
    corpse->gameObject().SetActive(dead);
    corpse->SetBool("already_dead", dead);
  }
}
}  // namespace CorpseSetup
