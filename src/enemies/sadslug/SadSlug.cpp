/*
 * Drives a slug that seeks out dead enemies and revives them, and otherwise crawls at random or
 * retreats from the hero. Update picks one behaviour by rank: corpses first, then the retreat from
 * a near hero, then the random crawl. The walks share `direction`, and Walk turns it into a step;
 * the flags tell which walk is under way. The list of enemies is kept through AddEnemy and
 * RemoveEnemy, and the revival itself happens in RebirthSkill, apart from the moment the cast
 * begins.
 */
#include "enemies/sadslug/SadSlug.h"

#include <algorithm>

#include "dungeon/Wall.h"
#include "enemies/ChestDestroyable.h"
#include "enemies/RequiredFields.h"
#include "enemies/sadslug/SadSlugAnimControl.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/Random.h"

namespace {
/// Rays and casts leave from the middle of the body, above the floor.
constexpr float kEyeHeight = 0.5f;
// Takes out the height, so headings and wall rays run level.
Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}
}  // namespace

void SadSlug::Awake() { Init(); }

void SadSlug::Init() {
  curLifes = lifes;
  enemies.clear();
  rb = GetComponent<Rigidbody>();
  timer = distance = 0;
  isWalkingFromPlayer = isWalkingRandom = isCasting = false;
}

Vector3 SadSlug::BodyPosition() const { return rb ? rb->position() : transform().position(); }

// A destroyed chest is a dead enemy too, but must be neither sought out nor revived.
bool SadSlug::IsCorpse(const Enemy& enemy) { return enemy.isDead() && !dynamic_cast<const ChestDestroyable*>(&enemy); }

void SadSlug::Update() {
  // A cast stops everything below, so the slug stands still and its timers rest until `isCasting`
  // is cleared.
  if (!isAlive() || isCasting) return;
  deltaTime = Time::deltaTime();
  // Steps are made through MovePosition, so any speed left over from a push is cancelled before it
  // can make the slug drift.
  if (rb) rb->SetVelocity(Vector3::zero());

  // There is no return after this step: a corpse that is already listed is still chosen in the
  // same frame.
  if (!target && !corpsTarget) {
    if (!isWalkingRandom) StartRandomWalk();
    RandomWalkStep();
  }

  const bool anyCorpse = std::any_of(enemies.begin(), enemies.end(), [](const Ref<Enemy>& e) { return e && IsCorpse(*e); });
  if (anyCorpse) {
    ChooseCorpse();
    if (corpsTarget) {
      WalkToCorpse();
      return;
    }
  } else {
    corpsTarget = nullptr;
  }

  if (!target) return;
  distance = Vector3::Distance(BodyPosition(), target->position());
  if (distance < minPlayerDistance) {
    if (isWalkingFromPlayer) {
      WalkFromPlayerStep();
      return;
    }
    // A retreat begun here takes its first step in the same frame, just below. Once begun it goes
    // on when the hero falls behind `minPlayerDistance`, until its time is up.
    StartWalkFromPlayer();
  }
  if (isWalkingFromPlayer) {
    WalkFromPlayerStep();
  } else {
    if (!isWalkingRandom) StartRandomWalk();
    RandomWalkStep();
  }
}

// The first corpse listed is taken without a look at walls, so one is found whenever a corpse is
// listed. A later one replaces it only if it is no farther and no wall stands between: with
// corpses at 6, at 4 behind a wall and at 5 in the open, the one at 5 wins.
void SadSlug::ChooseCorpse() {
  corpsTarget = nullptr;
  const Vector3 body = BodyPosition();
  Enemy* candidate = nullptr;
  float candidateDistance = 0;
  for (const Ref<Enemy>& entry : enemies) {
    Enemy* e = entry.Get();
    if (!e || !IsCorpse(*e)) continue;
    const Vector3 to = e->transform().position() - body;
    const float d = to.magnitude();
    if (!candidate) {
      candidate = e;
      candidateDistance = d;
    } else if (d <= candidateDistance &&
               !Physics::Raycast(body + Vector3(0, kEyeHeight, 0), Flat(to), d, Wall::maskValue())) {
      candidate = e;
      candidateDistance = d;
    }
  }
  if (candidate) corpsTarget = &candidate->transform();
}

void SadSlug::WalkToCorpse() {
  const Vector3 to = corpsTarget->position() - BodyPosition();
  // The distance counts height as well, while the heading is flattened for walking.
  if (to.magnitude() >= stopCorpDistance) {
    direction = Flat(to);
    Walk();
    return;
  }
  anim->PlayIdle();
  // The cooldown runs down while the slug stands by a corpse, not on the way there. At zero the
  // cast begins and the full cooldown is loaded for the next one.
  rebirthTimer -= deltaTime;
  if (rebirthTimer <= 0) {
    isCasting = true;
    rebirthTimer = rebirtCooldown;
    anim->TurnTo(direction);
    anim->PlayAttack();
  }
}

// Revives every listed corpse within `rebirthRadius`, not just the one walked to, then forgets the
// target so that the next Update chooses afresh.
void SadSlug::RebirthSkill() {
  if (!enemies.empty()) PlaySFX(rebirthSFX);
  const Vector3 body = BodyPosition();
  // Reviving can list an enemy again (its colliders come back inside the sphere), so walk a copy.
  const std::vector<Ref<Enemy>> listed = enemies;
  for (const Ref<Enemy>& entry : listed) {
    Enemy* e = entry.Get();
    if (!e || !IsCorpse(*e) || Vector3::Distance(e->transform().position(), body) > rebirthRadius) continue;
    e->Rebirth();
  }
  corpsTarget = nullptr;
}

void SadSlug::StartRandomWalk() {
  // Drawn before the side is chosen, because the wall rays are as long as the walk: with a length
  // of 4, a wall 3 away on the right sends the slug left.
  walkDistance = Random::Range(minWalkDistance, maxWalkDistance);
  // Range gives 0 or 1 here, an even choice between the two sides.
  Vector3 way = Random::Range(0, 2) == 1 ? Vector3::right() : Vector3::left();
  const Vector3 eye = BodyPosition() + Vector3(0, kEyeHeight, 0);
  if (Physics::Raycast(eye, way, walkDistance, Wall::maskValue())) {
    way = -way;
    // Walled in on both sides: the crawl keeps its old direction and length.
    if (Physics::Raycast(eye, way, walkDistance, Wall::maskValue())) return;
  }
  direction = way;
  curWalkDistance = 0;
  isWalkingFromPlayer = false;
  isWalkingRandom = true;
}

void SadSlug::RandomWalkStep() {
  if (direction == Vector3::zero()) return;
  curWalkDistance += speed * deltaTime;
  if (curWalkDistance >= walkDistance) {
    // The frame that completes the length makes no step; with the flag off, a later Update begins
    // a new walk.
    isWalkingRandom = false;
    anim->PlayIdle();
  } else {
    Walk();
  }
}

void SadSlug::StartWalkFromPlayer() {
  timer = 0;
  const Vector3 away = Flat(BodyPosition() - target->position());
  // Turning by at most 90 degrees either way keeps the heading from pointing back at the hero:
  // with the hero due west, it lies between north and south by way of east.
  direction = Quaternion::AngleAxis(Random::Range(-90.0f, 90.0f), Vector3::up()) * away;
  isWalkingFromPlayer = true;
  isWalkingRandom = false;
}

void SadSlug::WalkFromPlayerStep() {
  timer += deltaTime;
  // `timer` is the running clock here and `rWalkTimer` the fixed length of the retreat.
  if (timer >= rWalkTimer) {
    isWalkingFromPlayer = false;
    anim->PlayIdle();
  } else {
    Walk();
  }
}

void SadSlug::Walk() {
  // Normalizing matters because `direction` may be the whole offset to a corpse; at speed 2 and a
  // frame of 0.02 s the step is 0.04 however far the goal is.
  const Vector3 next = BodyPosition() + direction.normalized() * speed * deltaTime;
  if (rb) {
    rb->MovePosition(next);
  } else {
    transform().SetPosition(next);
  }
  anim->TurnTo(direction);
  anim->PlayWalk();
}

void SadSlug::AddEnemy(Enemy* enemy) {
  // Each enemy is listed once, so RemoveEnemy, which erases a single match, takes it out
  // completely.
  if (!enemy || std::any_of(enemies.begin(), enemies.end(), [&](const Ref<Enemy>& e) { return e.Get() == enemy; })) return;
  enemies.emplace_back(enemy);
}

void SadSlug::RemoveEnemy(Enemy* enemy) {
  const auto it = std::find_if(enemies.begin(), enemies.end(), [&](const Ref<Enemy>& e) { return e.Get() == enemy; });
  if (it != enemies.end()) enemies.erase(it);
}

void SadSlug::Hit(int damage, BulletType type) {
  if (!TakeHit(damage, type)) return;
  anim->PlayHit();
  PlaySFX(hitSFX);
  ShowLifes();
}

void SadSlug::Death() {
  Enemy::Death();
  anim->PlayDeath();
  PlaySFX(deathSFX);
}

void SadSlug::Rebirth() {
  Enemy::Rebirth();
  // A death in mid-cast leaves `isCasting` set, and without this reset the revived slug would
  // never get past the first line of Update. Unlike Init, this keeps the list of enemies.
  isCasting = isWalkingFromPlayer = isWalkingRandom = false;
  curLifes = lifes;
  anim->PlayRebirth();
  playerRadar->Scan();
}

void SadSlug::Describe(Fields<SadSlug>& f) {
  f.Inherit<Enemy>();
  f("minPlayerDistance", &SadSlug::minPlayerDistance);
  f("rebirthRadius", &SadSlug::rebirthRadius);
  f("rebirtCooldown", &SadSlug::rebirtCooldown);
  f("rWalkTimer", &SadSlug::rWalkTimer);
  f("minWalkDistance", &SadSlug::minWalkDistance);
  f("maxWalkDistance", &SadSlug::maxWalkDistance);
  f("stopCorpDistance", &SadSlug::stopCorpDistance);
  f("playerRadar", &SadSlug::playerRadar);
  f("anim", &SadSlug::anim);
  f("rebirthSFX", &SadSlug::rebirthSFX);
  f("deathSFX", &SadSlug::deathSFX);
  f("hitSFX", &SadSlug::hitSFX);
  f.Check([](SadSlug& s, const ReadContext& cx) {
    // Both are used without a null test when the slug walks, dies or revives, so neither may be
    // left empty.
    RequireSet(cx, {{"playerRadar", bool(s.playerRadar)}, {"anim", bool(s.anim)}});
  });
}

REGISTER_COMPONENT(SadSlug, "SadSlug");
