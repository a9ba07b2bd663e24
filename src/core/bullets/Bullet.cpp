/*
 * Runs a bullet from shot to rest. Initialize builds the flight behavior, stock, damage and
 * abilities; Shot starts the flight, physics steps are handed to the behavior, and trigger
 * contacts deal damage until Stop lets the body fall. During the last chance an enemy hit revives
 * the hero, while a finished shot without a revival ends in defeat. The stock and rank queries
 * read the store afresh, so they also work on templates.
 */
#include "core/bullets/Bullet.h"

#include <stdexcept>

#include "core/bullets/BulletAnimator.h"
#include "core/bullets/BulletBehavior.h"
#include "core/bullets/BulletSkinRotator.h"
#include "core/hero/Control.h"
#include "core/bullets/Damage.h"
#include "core/bullets/MagnetBulletWorker.h"
#include "dungeon/Room.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyNew.h"
#include "interface/GameplayCanvas.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "progression/SaveMeSystem.h"
#include "services/localization/LocalizationDictionary.h"

namespace Brimvault {

Bullet::Bullet() = default;
Bullet::~Bullet() = default;

void Bullet::Describe(Fields<Bullet>& f) {
  // "type" names the component itself in content entries.
  f("bulletType", &Bullet::type);
  f("properties", &Bullet::properties);
  f("fxRicochet", &Bullet::fxRicochet);
  f("fxHit", &Bullet::fxHit);
  f("fxShot", &Bullet::fxShot);
  f("ammoProperties", &Bullet::ammoProperties);
  f("abilityFirst", &Bullet::abilityFirst);
  f("abilitySecond", &Bullet::abilitySecond);
  f("flyRigidbodyConstraints", &Bullet::flyRigidbodyConstraints);
  f("fallRigidbodyConstraints", &Bullet::fallRigidbodyConstraints);
}

// ---- lifecycle ----

void Bullet::Awake() {
  currentSetup = this;
  Initialize();
  Control::OnPlayerTunnelEnter.Add(this, &Bullet::OnTunnelEnter);
}

// Replaces the helper objects on every call. Both abilities must name kinds the factory can build:
// None makes it throw.
void Bullet::Initialize() {
  animator = GetComponent<BulletAnimator>();
  if (BulletSkinRotator* rotator = GetSkinRotator()) rotator->Initialize(transform());
  behavior = std::make_unique<BulletBehavior>(*this);
  ammo = AmmoFactory::GetAmmoClass(*this);
  damage = DamageFactory::GetDamageClass(*this);
  ability1 = BulletAbilityFactory::GetAbilityClass(*this, abilityFirst);
  ability2 = BulletAbilityFactory::GetAbilityClass(*this, abilitySecond);
}

// The behavior is missing if Initialize has not run yet, hence the check.
void Bullet::OnEnable() {
  // The room the hero is in when the bullet is shown is the room it stays inside.
  if (behavior) behavior->SetRoom(Room::activeRoom.Get());
}

void Bullet::OnDisable() {
  // A bullet hidden in flight keeps its flight state; the next Shot starts afresh.
  if (animator) animator->Reset();
}

// The event is static and outlives the bullet, so the handler added in Awake has to be taken off
// here.
void Bullet::OnDestroy() { Control::OnPlayerTunnelEnter.Remove(this, &Bullet::OnTunnelEnter); }

// Entering a tunnel hides the bullet whether it is flying or lying.
void Bullet::OnTunnelEnter(Door*) { Deactivate(); }

void Bullet::FixedUpdate() {
  if (behavior) behavior->PhysicsStep();
}

// ---- flight ----

void Bullet::Shot(Vector3 direction) {
  transform().SetForward(direction.normalized());
  isShooting = true;
  // The flight state is reset before activation, since OnEnable then gives the behavior the hero's
  // current room.
  if (behavior) behavior->Reset();
  Activate();
  if (Rigidbody* rb = GetRigidbody()) {
    rb->SetConstraints(flyRigidbodyConstraints);
    // Kinematic in flight, so gravity and forces do not bend the path; Stop makes the body dynamic
    // again.
    rb->SetIsKinematic(true);
  }
  fxShot.Play();
}

void Bullet::Stop() {
  // Cleared first, so enemies touching the lying bullet are no longer hurt by OnTriggerEnter.
  isShooting = false;
  if (animator) animator->PlayIdle();
  if (behavior) behavior->Stop();
  if (auto* magnet = GetComponent<MagnetBulletWorker>()) magnet->Activate();
  if (Rigidbody* rb = GetRigidbody()) {
    // The body must be dynamic before the impulse, because a kinematic one ignores forces.
    rb->SetIsKinematic(false);
    rb->SetVelocity(Vector3::zero());
    // The slide follows the last heading and grows with the flight speed: at speed 20 the impulse
    // is 2.
    rb->AddForce(transform().forward() * properties.speed * STOP_FORCE_POWER, ForceMode::Impulse);
    // Flight froze the vertical position; these constraints let the bullet drop to the floor.
    rb->SetConstraints(fallRigidbodyConstraints);
  }
  OnBulletStopped.Raise();
  // The delay leaves the last-chance shot a second after the stop before ReallyLose checks whether
  // the chance is still open.
  if (SaveMeSystem::shotWasDone) Invoke("ReallyLose", 1.0f, [this] { ReallyLose(); });
}

void Bullet::ReallyLose() {
  // The countdown may have ended the last chance (and opened the popup) within this second.
  if (!SaveMeSystem::isActive) return;
  SaveMeSystem::instance->SetActive(false);
  GameplayCanvas::instance->ShowPopupDefeatCompletely();
}

void Bullet::Deactivate() { gameObject().SetActive(false); }
void Bullet::Activate() { gameObject().SetActive(true); }
bool Bullet::isActive() const { return gameObject().activeInHierarchy(); }

// ---- hits ----

void Bullet::OnTriggerEnter(Collider& other) {
  // The tag is read from the collider itself, but the enemy component may sit on a parent. The two
  // enemy classes are looked up separately.
  if (!isShooting || !other.CompareTag("Enemy")) return;
  if (Enemy* enemy = other.GetComponentInParent<Enemy>()) EnemyHitted(*enemy);
  if (auto* enemy = other.GetComponentInParent<Enemies::EnemyNew>()) EnemyHitted(*enemy);
}

namespace {
// Uses the stock loaded by Initialize, unlike GetDamage, which loads it anew. Items invested since
// then do not count here until that copy is loaded again.
int HitDamage(const Bullet& b) {
  if (!b.damage || !b.ammo) throw std::logic_error("The bullet was not initialized: " + b.name());
  return b.damage->GetDamage(*b.ammo);
}
}  // namespace

void Bullet::EnemyHitted(Enemy& enemy) {
  fxHit.Play(enemy.transform().position());
  // Listeners are told before the damage lands, so they still see the enemy as it was when struck.
  NotifyAboutHittedEnemy(enemy);
  enemy.Hit(HitDamage(*this), type);
  // Needs a live Control instance while the last chance is active. Rebirth also closes the chance,
  // so the revival is asked for after the hit.
  if (SaveMeSystem::isActive) Control::instance->Rebirth();
}

void Bullet::EnemyHitted(Enemies::EnemyNew& enemy) {
  fxHit.Play(enemy.transform().position());
  NotifyAboutHittedEnemy(enemy);
  // This enemy class receives the damage without the bullet type.
  enemy.Hit(HitDamage(*this));
  if (SaveMeSystem::isActive) Control::instance->Rebirth();
}

void Bullet::NotifyAboutHittedEnemy(Enemy& enemy) { OnEnemyHitted.Raise(this, &enemy); }
void Bullet::NotifyAboutHittedEnemy(Enemies::EnemyNew& enemy) { OnEnemyHittedNew.Raise(this, &enemy); }

// ---- stock, rank, damage and texts: fresh from the store on every call ----

std::unique_ptr<Ammo> Bullet::GetAmmo() const { return AmmoFactory::GetAmmoClass(*this); }

int Bullet::GetRank() { return GetAmmo()->GetRank(); }

int Bullet::GetDamage() const { return DamageFactory::GetDamageClass(*this)->GetDamage(*GetAmmo()); }

int Bullet::GetSecondaryDamage() const {
  // Even when the damage object from Initialize is reused, the stock comes fresh from the store.
  const auto fresh = GetAmmo();
  if (damage) return damage->GetSecondaryDamage(*fresh);
  return DamageFactory::GetDamageClass(*this)->GetSecondaryDamage(*fresh);
}

void Bullet::AddAmmo(int count) const {
  // Changes the store through a temporary copy; the bullet's own ammo member keeps its old counts.
  if (count > 0) GetAmmo()->Add(count);
}

std::string Bullet::GetTitle() const { return LocalizationDictionary::GetWords(properties.titleCode); }

std::string Bullet::GetDescription(int rank) {
  if (rank <= 0) return LocalizationDictionary::GetWords(properties.descCode);
  // Builds a temporary ability just for its text. Rank 1 reads the first ability, rank 2 and above
  // the second, so an ability kind the factory rejects throws here too.
  return BulletAbilityFactory::GetAbilityClass(*this, rank == 1 ? abilityFirst : abilitySecond)->GetDescription();
}

BulletSkinRotator* Bullet::GetSkinRotator() const { return GetComponentInChildren<BulletSkinRotator>(true); }

Rigidbody* Bullet::GetRigidbody() const { return GetComponent<Rigidbody>(); }

int Bullet::GetWallMask() { return LayerMask::GetMask("MainWall", "RicochetElement"); }

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::Bullet, "Bullet");

RESET_STATICS(Bullet) {
  using Brimvault::Bullet;
  // Static members survive the objects they point to, so a reset has to drop the last bullet and
  // both listener lists.
  Bullet::currentSetup = nullptr;
  Bullet::OnEnemyHitted.Clear();
  Bullet::OnEnemyHittedNew.Clear();
}
