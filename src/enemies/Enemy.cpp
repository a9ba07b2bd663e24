#include "enemies/Enemy.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

int Enemy::mask() {
  const int layer = LayerMask::NameToLayer("Enemy");
  return layer < 0 ? 0 : 1 << layer;
}

void Enemy::Hit(int, BulletType) {}

void Enemy::Hit(int damage) {
  if (curLifes < 1) return;
  curLifes -= damage;
  if (curLifes <= 0) {
    Death();
  } else {
    ShowLifes();
  }
}

void Enemy::Death() { OnDeath.Raise(this); }

Enemy* EnemyInfo::GetEnemy() const { return hit.collider ? hit.collider->GetComponentInParent<Enemy>() : nullptr; }

std::vector<RaycastHit> Enemy::GetHitsWithoutMainEnemy(Enemy& enemy, float maxRadius) {
  // A short rise through the sphere: every collider within the radius overlaps at the start.
  std::vector<RaycastHit> hits = Physics::SphereCastAll(enemy.transform().position(), maxRadius, Vector3(0, 0.1f, 0),
                                                        maxRadius, mask());
  const auto own = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) {
    return h.collider && h.collider->GetComponentInParent<Enemy>() == &enemy;
  });
  if (own != hits.end()) hits.erase(own);
  return hits;
}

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
    infos.push_back({h, Vector3::Distance(h.collider->transform().position(), from)});
  }
  std::vector<EnemyInfo> out;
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
