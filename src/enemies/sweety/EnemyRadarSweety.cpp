/*
 * Turns trigger contacts into additions to and removals from the sweety's list of enemies,
 * resolving the collider the same way for both.
 */
#include "enemies/sweety/EnemyRadarSweety.h"

#include "enemies/sweety/Sweety.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(EnemyRadarSweety, "EnemyRadarSweety");

void EnemyRadarSweety::Awake() {
  col = Ref<SphereCollider>(GetComponent<SphereCollider>());
  if (col) col->SetRadius(raduis);
}

// Gives the transform of the Enemy found from the collider, not the collider's own, so two
// colliders of one enemy yield the same pointer and RemoveEnemy can match it.
Transform* EnemyRadarSweety::EnemyOf(Collider& other) const {
  if (!other.CompareTag("Enemy") || !baseSweety) return nullptr;
  Enemy* enemy = other.GetComponentInParent<Enemy>();
  // Its own hit box would lie at distance 0 and send it aside for ever.
  if (!enemy || enemy == baseSweety.Get()) return nullptr;
  return &enemy->transform();
}

void EnemyRadarSweety::OnTriggerEnter(Collider& other) {
  if (Transform* t = EnemyOf(other)) baseSweety->AddEnemy(t);
}

void EnemyRadarSweety::OnTriggerExit(Collider& other) {
  if (Transform* t = EnemyOf(other)) baseSweety->RemoveEnemy(t);
}
