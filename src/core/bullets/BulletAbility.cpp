/*
 * Builds the ability chosen for a bullet and plays its effect on a hit: turning the bullet,
 * pushing the enemy, dealing extra damage or sending out fragments and lightning. GetAbilityClass
 * maps the ability type to a class, and Play then works through the bullet it was given. Play
 * returns false where a chance roll fails; otherwise it returns true, even if there was nothing to
 * act on. The push alone goes on after Play returns, as a routine run by the enemy.
 */
#include "core/bullets/BulletAbility.h"

#include <stdexcept>

#include "core/bullets/Bullet.h"
#include "core/bullets/BulletElectric.h"
#include "core/bullets/BulletElectricLightningFromTheSky.h"
#include "core/bullets/BulletElectricLightnings.h"
#include "core/bullets/BulletFraction.h"
#include "core/hero/Control.h"
#include "dungeon/Wall.h"
#include "enemies/Enemy.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "services/localization/LocalizationDictionary.h"

namespace Brimvault {

// The hero is taken from Control::instance once, at construction. An ability built before a hero
// exists has no player to turn to.
BulletAbility::BulletAbility(Bullet& b) : bullet(&b), player(Control::instance) {}

bool BulletAbility::Play(Enemy*) { return true; }

std::string BulletAbility::GetDescription() const { return "Bullet ability description"; }

// Without askAlways, a dictionary that is not initialized yet yields the text id itself instead of
// a lookup.
std::string BulletAbility::Described(const char* textId, bool askAlways) {
  if (askAlways || LocalizationDictionary::isInitialized()) return LocalizationDictionary::GetWords(textId);
  return textId;
}

std::unique_ptr<BulletAbility> BulletAbilityFactory::GetAbilityClass(Bullet& bullet, BulletAbilityType abilityType) {
  // Called just for the two fragment abilities, so the other kinds can sit on any bullet. The
  // returned reference points into the bullet and is valid as long as the bullet lives.
  auto fraction = [&]() -> const FractionProperties& {
    const auto* kind = dynamic_cast<const BulletFraction*>(&bullet);
    if (!kind) {
      throw std::invalid_argument("Fraction x3 is not available on bullet: " + EnumToString(bullet.type) +
                                  " bewcouse it not have Fraction Properties");
    }
    return kind->propertiesFraction;
  };
  switch (abilityType) {
    case BulletAbilityType::RedirectToEnemy: return std::make_unique<BulletAbility_RedirectToEnemy>(bullet);
    case BulletAbilityType::RedirectToPlayer: return std::make_unique<BulletAbility_RedirectToPlayer>(bullet);
    case BulletAbilityType::PushEnemy: return std::make_unique<BulletAbility_PushEnemy>(bullet);
    case BulletAbilityType::Crit_x5: return std::make_unique<BulletAbility_CritX5>(bullet);
    case BulletAbilityType::Fraction_x5_SmallDistance:
      return std::make_unique<BulletAbility_FractionX5_SmallDistance>(bullet, fraction());
    case BulletAbilityType::Fraction_x5_LargeDistance:
      return std::make_unique<BulletAbility_FractionX5_LargeDistance>(bullet, fraction());
    case BulletAbilityType::LightningFromTheSky: return std::make_unique<BulletAbility_LightningFromTheSky>(bullet);
    case BulletAbilityType::ElectroshokLarge: return std::make_unique<BulletAbility_ElectroshokLarge>(bullet);
    // Also reached by None, so an ability left unset throws.
    default:
      throw std::invalid_argument("There is no implementation for ability: " + EnumToString(abilityType));
  }
}

// ---- redirects ----

bool BulletAbility_RedirectToEnemy::Play(Enemy*) {
  Transform& t = bullet->transform();
  const Vector3 from = t.position();
  // Points into hits, so that list must stay alive and unchanged until the heading is set.
  const RaycastHit* kept = nullptr;
  float nearest = 6;
  const auto hits = Physics::SphereCastAll(from, 6, Vector3::up() * 0.01f, 6, Enemy::mask());
  for (const RaycastHit& h : hits) {
    // The strict comparison keeps the first of equals: distances 4, 2 and 2 select the second hit.
    // A distance of 6 or more is ignored.
    if (h.distance < nearest) {
      kept = &h;
      nearest = h.distance;
    }
  }
  // With no enemy in reach the bullet keeps its heading.
  if (kept && kept->transform) t.SetForward((kept->transform->position() - from).normalized());
  return true;
}

std::string BulletAbility_RedirectToEnemy::GetDescription() const {
  return Described("ID_BULLET_ABIL_REDIRECT_TO_ENEMY", true);
}

bool BulletAbility_RedirectToPlayer::Play(Enemy*) {
  if (!chance.IsEventTriggered()) return false;
  // Without a hero the heading stays, yet the roll still counts as triggered.
  if (player) {
    Transform& t = bullet->transform();
    t.SetForward((player->transform().position() - t.position()).normalized());
  }
  return true;
}

std::string BulletAbility_RedirectToPlayer::GetDescription() const {
  return Described("ID_BULLET_ABIL_REDIRECT_TO_PLAYER", true);
}

// ---- push ----

bool BulletAbility_PushEnemy::Play(Enemy* enemy) {
  // One push at a time. Missing, dead or motionless enemies are left alone, and the result is
  // still true.
  if (IsPushing() || !enemy || !enemy->isAlive() || enemy->speed <= 0) return true;
  // Each push gets its own flag, shared with the routine, so neither the ability nor the routine
  // depends on the other living longer.
  pushing_ = std::make_shared<bool>(false);
  pushRoutine = enemy->StartRoutine(
      Push(pushing_, enemy->GetComponent<Rigidbody>(), bullet->transform().forward(), pushPower));
  return true;
}

// The arguments are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Routine BulletAbility_PushEnemy::Push(std::shared_ptr<bool> running, Ref<Rigidbody> body, Vector3 direction,
                                      float power) {
  // Marks the push as running for as long as this routine lives, however it ends: done, stopped at a wall,
  // or dropped with its enemy's deactivation.
  struct Mark {
    std::shared_ptr<bool> flag;
    explicit Mark(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
    ~Mark() { *flag = false; }
  } mark(std::move(running));
  Log::Info("Ability. Push enemy start");
  // Power is both the step length and the countdown. With power 0.1 and a step of 0.02 the body
  // moves 0.1, 0.08, 0.06, 0.04 and 0.02, about 0.3 in all.
  while (power > 0 && body) {
    co_await NextPhysicsStep{};
    // The body may have been destroyed during the wait, so it is checked again before use.
    if (!body) co_return;
    body->MovePosition(body->position() + direction * power);
    power -= Time::fixedDeltaTime();
    RaycastHit wall;
    // Looks for a wall up to half a unit ahead after each move and ends the push there, before the
    // next move could carry the enemy into it.
    if (Physics::SphereCast(body->position(), 0.5f, direction * 0.1f, wall, 0.5f, Wall::maskValue())) co_return;
  }
}

std::string BulletAbility_PushEnemy::GetDescription() const { return Described("ID_BULLET_ABIL_PUSH_ENEMY"); }

// ---- crit ----

bool BulletAbility_CritX5::Play(Enemy* enemy) {
  if (!chance.IsEventTriggered()) return false;
  // Four more on top of the bullet's own hit: five times in all.
  if (enemy) enemy->Hit(4 * bullet->GetDamage(), bullet->type);
  return true;
}

std::string BulletAbility_CritX5::GetDescription() const { return Described("ID_BULLET_ABIL_CRIT_X5"); }

// ---- fragments ----

bool BulletAbility_FractionX5_SmallDistance::Play(Enemy*) {
  const auto* kind = dynamic_cast<const BulletFraction*>(bullet.Get());
  // A bullet of another kind, or one already gone, fires no fragments.
  if (!kind) return true;
  const float range = RangeFactor() * properties.smallBulletDistance;
  // Read once before the loop, since each call loads the stock from the store.
  const int fragmentDamage = bullet->GetSecondaryDamage();
  // Two mirrored pairs: angles of 15 and 30 send fragments at 15, -15, 30 and -30 degrees from the
  // same range and damage.
  for (float angle : {properties.threeAngle, -properties.threeAngle, properties.fiveAngle, -properties.fiveAngle}) {
    kind->ShootFragment(angle, range, fragmentDamage);
  }
  return true;
}

std::string BulletAbility_FractionX5_SmallDistance::GetDescription() const {
  return Described("ID_BULLET_ABIL_X5_SMALL_DIST");
}

std::string BulletAbility_FractionX5_LargeDistance::GetDescription() const {
  return Described("ID_BULLET_ABIL_X5_LARGE_DIST");
}

// ---- lightning ----

namespace {
// Gives null for other bullet kinds; the callers then skip the visual effect but still deal the
// damage.
BulletElectric* Electric(const Ref<Bullet>& b) { return dynamic_cast<BulletElectric*>(b.Get()); }
}  // namespace

bool BulletAbility_LightningFromTheSky::Play(Enemy* enemy) {
  if (!enemy) return true;
  if (BulletElectric* e = Electric(bullet); e && e->lightningsFromTheSky()) e->lightningsFromTheSky()->Play(*enemy);
  // A full extra hit on top of the bullet's own, dealt as electric whatever the bullet's type.
  enemy->Hit(bullet->GetDamage(), BulletType::Electric);
  return true;
}

std::string BulletAbility_LightningFromTheSky::GetDescription() const {
  return Described("ID_BULLET_ABIL_LIGHTNING_FROM_SKY");
}

bool BulletAbility_ElectroshokLarge::Play(Enemy* enemy) {
  if (!enemy) return true;
  // Targets are gathered before anyone is hit, so the damage cannot disturb the search, and the
  // same list then feeds the lightning. From the struck enemy, B, null and C, it keeps B and C.
  std::vector<Enemy*> struck;
  for (Enemy* other : Enemy::GetNearestEnemies(*enemy, kRadius)) {
    // Never the enemy hit itself, nor a collider with no enemy.
    if (other && other != enemy) struck.push_back(other);
  }
  // One value for all targets, which spares loading the stock for each of them.
  const int damage = bullet->GetDamage();
  for (Enemy* other : struck) other->Hit(damage, BulletType::Electric);
  // Starts at the enemy that was hit and is played even when no neighbour was struck.
  if (BulletElectric* e = Electric(bullet); e && e->lightnings()) e->lightnings()->Play(enemy->transform(), struck);
  return true;
}

std::string BulletAbility_ElectroshokLarge::GetDescription() const {
  return Described("ID_BULLET_ABIL_ELECTROSHOK_LARGE");
}

}  // namespace Brimvault
