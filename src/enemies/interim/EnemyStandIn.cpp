/*
 * Gives an enemy its target, its room limits, its sounds and its touch damage. A radar reports the
 * hero through SetTarget, which waits a moment before the target is set; the hit box goes through
 * HitPlayer instead, with no need of a target. The clamp to the room starts only once InitDelay
 * has found the active room and stored the body, a second after enabling.
 */
#include "enemies/interim/EnemyStandIn.h"

#include "core/hero/Control.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/services/Random.h"
#include "services/SoundManager.h"

void EnemyStandIn::OnEnable() {
  Invoke("InitDelay", 1.0f, [this] { InitDelay(); });
  sfx = GetComponentInChildren<AudioSource>();
}

void EnemyStandIn::OnDisable() {
  // A sighting still waiting out its delay is dropped, and so is a pending InitDelay, so neither
  // acts on a disabled enemy.
  StopRoutine("SetTargetDelay");
  CancelInvoke();
}

void EnemyStandIn::InitDelay() {
  Room* room = Room::activeRoom.Get();
  if (!room) return;
  const Vector3 centre = room->transform().position() - Vector3(0.5f, 0, 0.5f);
  const Vector3 size = room->TemplateSize();
  // The limits lie 1.3 inside the template on each side. With a width of 12.6 and the room at x =
  // 10, the centre is 9.5 and half the span is 5, so x stays between 4.5 and 14.5.
  const Vector3 half((size.x - 2.6f) / 2, 0, (size.z - 2.6f) / 2);
  bottomLeftBorder = centre - half;
  topRightBorder = centre + half;
  // Set last, because LateUpdate takes a stored body as the sign that the borders are ready.
  clampBody_ = GetComponent<Rigidbody>();
}

void EnemyStandIn::LateUpdate() {
  Rigidbody* body = clampBody_.Get();
  if (!body) return;
  const Vector3 p = body->position();
  body->SetPosition(Vector3(Mathf::Clamp(p.x, bottomLeftBorder.x, topRightBorder.x), p.y,
                            Mathf::Clamp(p.z, bottomLeftBorder.z, topRightBorder.z)));
}

void EnemyStandIn::SetTarget(Transform* t) {
  Ref<Transform> hero(t);
  // The enemy and the hero are parameters, not captures: a coroutine copies its parameters into
  // its frame, while captures would be gone with the lambda object once the wait begins.
  StartRoutine("SetTargetDelay", [](EnemyStandIn* self, Ref<Transform> hero) -> Routine {
    co_await Seconds{Random::Range(0.0f, 0.8f)};
    self->SetTargetImmediately(hero.Get());
  }(this, hero));
}

void EnemyStandIn::HitPlayer(Control& hero) { hero.Hit(bodyDamage); }

void EnemyStandIn::Death() {
  StopSFX();
  target = nullptr;
  // With the colliders off, the corpse neither blocks nor takes part in touches while the base
  // runs its death.
  SetActiveColliders(false);
  if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero());
  Enemy::Death();
}

// Undoes the lives and collider part of Death. The target is not restored here; a radar has to
// hand it over again.
void EnemyStandIn::Rebirth() {
  curLifes = lifes;
  SetActiveColliders(true);
}

void EnemyStandIn::SetActiveColliders(bool state) {
  if (hitBoxCollider) hitBoxCollider->SetEnabled(state);
  if (solidCollider) solidCollider->SetEnabled(state);
}

void EnemyStandIn::PlaySFX(const std::shared_ptr<const AudioClip>& clip) {
  if (sfx && clip) sfx->PlayOneShot(clip, SoundManager::sfxVolume);
}

void PlayLoopOn(AudioSource& source, const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return;
  source.clip = clip;
  source.loop = true;
  source.volume = SoundManager::sfxVolume;
  source.Play();
}

void StopLoopOn(AudioSource& source) {
  source.Stop();
  source.loop = false;
}

void EnemyStandIn::PlayLoopSFX(const std::shared_ptr<const AudioClip>& clip) {
  if (sfx) PlayLoopOn(*sfx, clip);
}

void EnemyStandIn::StopSFX() {
  if (sfx) StopLoopOn(*sfx);
}

void InterimPlayerRadar::Awake() {
  if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetRadius(radius);
}

void InterimPlayerRadar::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player") && baseEnemy) baseEnemy->SetTarget(&other.transform());
}

// A hero already standing inside the sphere causes no new enter event, so this looks for one
// directly. The first match ends the search, so a hero with several colliders is reported once.
void InterimPlayerRadar::Scan() {
  if (!baseEnemy) return;
  for (Collider* c : Physics::OverlapSphere(transform().position(), radius, Control::layer())) {
    if (c->CompareTag("Player")) {
      baseEnemy->SetTarget(&c->transform());
      return;
    }
  }
}

void InterimHitBoxEnemy::OnTriggerEnter(Collider& other) {
  if (!damageToPlayer || !baseEnemy || other.gameObject().layer != LayerMask::NameToLayer("Player")) return;
  // The collider touched may sit on a child of the hero, so Control is looked for up the
  // hierarchy.
  if (auto* hero = other.GetComponentInParent<Control>()) baseEnemy->HitPlayer(*hero);
}

REGISTER_COMPONENT(EnemyStandIn, "EnemyStandIn");
REGISTER_COMPONENT(InterimPlayerRadar, "InterimPlayerRadar");
REGISTER_COMPONENT(InterimHitBoxEnemy, "InterimHitBoxEnemy");
