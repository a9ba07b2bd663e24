/*
 * Runs an enemy's life from enabling through hits to death and rebirth. Enabling sets up sound and
 * life bar, and a second later reads the active room's borders, after which LateUpdate holds the
 * body inside them. The base Hit does nothing; damage is taken through TakeHit or HitPlain, which
 * both end in LoseLifes, and that calls Death when the lives run out. The static searches sweep
 * the enemy layer for neighbours.
 */
#include "enemies/Enemy.h"

#include <algorithm>

#include "core/hero/Control.h"
#include "dungeon/Room.h"
#include "enemies/EnemySFX.h"
#include "enemies/MobLifeBar.h"
#include "enemies/PoisonController.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "progression/KillReward.h"
#include "services/BrimvaultAnalitycs.h"

void Enemy::Describe(Fields<Enemy>& f) {
  f("speed", &Enemy::speed);
  f("lifes", &Enemy::lifes);
  f("bodyDamage", &Enemy::bodyDamage);
  f("hitBoxCollider", &Enemy::hitBoxCollider);
  f("solidCollider", &Enemy::solidCollider);
  f("rebirthFX", &Enemy::rebirthFX);
  f("lifeBar", &Enemy::lifeBar);
  f("poisonController", &Enemy::poisonController);
  f("aimHighlighterPoint", &Enemy::aimHighlighterPoint);
}

// An unknown layer gives an empty mask instead of a shift by a negative number. Layer 8 would give
// 256.
int Enemy::mask() {
  const int layer = LayerMask::NameToLayer("Enemy");
  return layer < 0 ? 0 : 1 << layer;
}

// ---- hooks ----

void Enemy::Start() { transform().SetForward(Vector3::forward()); }

// This runs on each enabling, so the borders are read again a second after the enemy comes back
// on.
void Enemy::OnEnable() {
  Invoke("InitDelay", 1.0f, [this] { InitDelay(); });
  Initialize();
}

void Enemy::Initialize() {
  // The first enabling comes before the children's own: they are not active yet, though about to be.
  sfx = GetComponentInChildren<EnemySFX>(true);
  if (lifeBar) lifeBar->Initialize(*this);
}

// Takes the room active at that moment. With no active room it leaves the borders and clampBody as
// they were.
void Enemy::InitDelay() {
  curRoom = Room::activeRoom.Get();
  if (!curRoom) return;
  // The room's cells centre half a cell below its position; the clamp keeps 1.3 units off each side.
  const Vector3 size = curRoom->TemplateSize();
  const Vector3 centre = curRoom->transform().position() - Vector3(0.5f, 0, 0.5f);
  // A 20 by 12 room gives hx = 8.7 and hz = 4.7; placed at (10, 0, 10), its centre is (9.5, 0,
  // 9.5) and the body may move from 0.8 to 18.2 in x and from 4.8 to 14.2 in z.
  const float hx = (size.x - 2.6f) / 2;
  const float hz = (size.z - 2.6f) / 2;
  bottomLeftBorder = centre + Vector3(-hx, 0, -hz);
  topRightBorder = centre + Vector3(hx, 0, hz);
  // Set after the borders, because LateUpdate takes a set body as the sign that they are ready.
  clampBody = GetComponent<Rigidbody>();
}

// Drops a target still on its way and a pending InitDelay, so neither takes effect on a disabled
// enemy.
void Enemy::OnDisable() {
  StopRoutine("SetTargetDelay");
  CancelInvoke();
}

void Enemy::LateUpdate() {
  if (!clampBody) return;
  const Vector3 p = clampBody->position();
  const Vector3 clamped(Mathf::Clamp(p.x, bottomLeftBorder.x, topRightBorder.x), p.y,
                        Mathf::Clamp(p.z, bottomLeftBorder.z, topRightBorder.z));
  // Only a real move touches the body: an unchanged write would make the next query resync it.
  if (clamped.x != p.x || clamped.z != p.z) clampBody->SetPosition(clamped);
}

// ---- hits ----

void Enemy::Hit(int, BulletType) {}

// The delay serves twice: the poison starts now and lasts that long, and the damage lands when it
// is over.
void Enemy::HitDelay(int damage, float delay, BulletType type) {
  StartRoutine("HitDelayAsync", HitDelayAsync({damage, delay, type}));
  Poison(delay);
}

Routine Enemy::HitDelayAsync(HitDelayStruct hit) {
  co_await Seconds{hit.delay};
  // Hit is virtual, so the delayed damage follows the subclass's own rules.
  Hit(hit.damage, hit.type);
}

// Returns whether the enemy survived. It has no check for an enemy already dead, so callers test
// first, or Death would run again. With 3 lives and 5 damage, curLifes becomes -2, Death runs and
// the result is false.
bool Enemy::LoseLifes(int damage) {
  curLifes -= damage;
  if (curLifes > 0) return true;
  Death();
  return false;
}

bool Enemy::TakeHit(int damage, BulletType type) {
  if (isDead()) return false;
  // The qualified name calls the base version directly. A virtual call would loop forever if a
  // subclass's Hit used TakeHit.
  Enemy::Hit(damage, type);
  return LoseLifes(damage);
}

void Enemy::HitPlain(int damage) {
  if (curLifes < 1) return;
  // The bar is shown only to a survivor, since Death has just deactivated it.
  if (LoseLifes(damage)) ShowLifes();
}

void Enemy::ShowLifes() {
  if (lifeBar) lifeBar->Show();
}

void Enemy::Poison(float duration) {
  if (poisonController) poisonController->StartPoison(duration);
}

void Enemy::HitPlayer(Control& hero) { hero.Hit(bodyDamage); }

// ---- the hero ----

void Enemy::SetTarget(Transform* newTarget) {
  StartRoutine("SetTargetDelay", SetTargetDelay(newTarget));
}

Routine Enemy::SetTargetDelay(Ref<Transform> newTarget) {
  // The random wait of up to 0.8 seconds spreads out the reactions of enemies given a target
  // together.
  co_await Seconds{Random::Range(0.0f, 0.8f)};
  SetTargetImmediately(newTarget.Get());
}

void Enemy::SetTargetImmediately(Transform* newTarget) { target = newTarget; }

// ---- sound, colliders ----

void Enemy::PlaySFX(const std::shared_ptr<const AudioClip>& clip) {
  if (sfx) sfx->PlaySFX(clip);
}

void Enemy::SetActiveColliders(bool state) {
  if (hitBoxCollider) hitBoxCollider->SetEnabled(state);
  if (solidCollider) solidCollider->SetEnabled(state);
}

// ---- death and rebirth ----

void Enemy::Death() {
  if (sfx) sfx->Stop();
  // A delayed hit still waiting must not land on the dead enemy. The object itself is not
  // destroyed here, which leaves Rebirth possible; DestroyEnemy removes it.
  StopRoutine("HitDelayAsync");
  target = nullptr;
  SetActiveColliders(false);
  if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero());
  if (auto* rewards = GetComponent<KillReward>()) rewards->SpawnRewards();
  if (lifeBar) lifeBar->Deactivate();
  if (poisonController) poisonController->Stop();
  // Listeners are called after the colliders are off and the rewards spawned, so they see the
  // enemy already out of play.
  OnDeath.Raise(this);
  if (TarrowickGD::BrimvaultAnalitycs::isInitialized && TarrowickGD::BrimvaultAnalitycs::instance) {
    TarrowickGD::BrimvaultAnalitycs::instance->EnemyKilled();
  }
}

// Undoes part of Death: lives and colliders come back, but the target stays empty until it is set
// again. The life bar stays off until ShowLifes.
void Enemy::Rebirth() {
  curLifes = lifes;
  SetActiveColliders(true);
  if (rebirthFX) Instantiate(*rebirthFX, transform().position(), rebirthFX->transform().rotation());
  if (lifeBar) lifeBar->Deactivate();
}

void Enemy::DestroyEnemy() { Destroy(&gameObject()); }

// ---- nearest enemies ----

Enemy* EnemyInfo::GetEnemy() const { return hit.collider ? hit.collider->GetComponentInParent<Enemy>() : nullptr; }

std::vector<RaycastHit> Enemy::GetHitsWithoutMainEnemy(Enemy& enemy, float maxRadius) {
  // A short rise through the sphere: every collider within the radius overlaps at the start.
  std::vector<RaycastHit> hits = Physics::SphereCastAll(enemy.transform().position(), maxRadius, Vector3(0, 0.1f, 0),
                                                        maxRadius, mask());
  // A collider may sit on a child object, so the owner is found through its parents.
  const auto own = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) {
    return h.collider && h.collider->GetComponentInParent<Enemy>() == &enemy;
  });
  if (own != hits.end()) hits.erase(own);
  return hits;
}

// One entry per hit, in hit order. An entry is null when the collider has no Enemy above it, and
// an enemy hit through two colliders appears twice.
std::vector<Enemy*> Enemy::GetNearestEnemies(Enemy& fromEnemy, float maxRadius) {
  std::vector<Enemy*> out;
  for (const RaycastHit& h : GetHitsWithoutMainEnemy(fromEnemy, maxRadius)) {
    out.push_back(h.collider ? h.collider->GetComponentInParent<Enemy>() : nullptr);
  }
  return out;
}

std::vector<EnemyInfo> Enemy::GetTwoNearestEnemies(Enemy& fromEnemy, float maxRadius) {
  std::vector<EnemyInfo> infos;
  const Vector3 from = fromEnemy.transform().position();
  for (const RaycastHit& h : GetHitsWithoutMainEnemy(fromEnemy, maxRadius)) {
    // The distance is measured between transforms, not taken from the sweep, which starts out
    // already overlapping its neighbours.
    infos.push_back({h, Vector3::Distance(h.collider->transform().position(), from)});
  }
  std::vector<EnemyInfo> out;
  // Picks the minimum twice, removing it in between. Distances 4, 2, 3 give 2, then 3; a single
  // neighbour gives a list of one, and none an empty list.
  for (int pick = 0; pick < 2 && !infos.empty(); ++pick) {
    // Strictly nearer only, so the earliest of equal distances wins.
    auto best = infos.begin();
    for (auto it = infos.begin(); it != infos.end(); ++it) {
      if (it->distance < best->distance) best = it;
    }
    out.push_back(*best);
    infos.erase(best);
  }
  return out;
}

REGISTER_COMPONENT(Enemy, "Enemy");
