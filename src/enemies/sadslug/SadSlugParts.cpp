/*
 * Keeps the slug's list of nearby enemies in step with a trigger sphere: entering adds an enemy,
 * leaving takes it out. Also registers the radar and the slug's event relay.
 */
#include "enemies/sadslug/EnemyRadarSadSlug.h"
#include "enemies/sadslug/SadSlugAnimTrigger.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void EnemyRadarSadSlug::Awake() {
  col = GetComponent<SphereCollider>();
  if (col) col->SetRadius(raduis);
}

// The tag is tested on the collider that touched, while the Enemy is looked up from there through
// its parents.
void EnemyRadarSadSlug::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Enemy") || !baseSadSlug) return;
  Enemy* enemy = other.GetComponentInParent<Enemy>();
  if (!enemy) return;
  baseSadSlug->AddEnemy(enemy);
  if (isDebug) Log::Info("{} added to list", enemy->gameObject().name);
}

void EnemyRadarSadSlug::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Enemy") || !baseSadSlug) return;
  Enemy* enemy = other.GetComponentInParent<Enemy>();
  if (!enemy) return;
  baseSadSlug->RemoveEnemy(enemy);
  if (isDebug) Log::Info("{} remove from list", enemy->gameObject().name);
}

REGISTER_COMPONENT(EnemyRadarSadSlug, "EnemyRadarSadSlug");
REGISTER_COMPONENT(SadSlugAnimTrigger, "SadSlugAnimTrigger");
