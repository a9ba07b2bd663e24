/*
 * Hands the transform of a collider tagged "Player" to the radar's owner. A trigger entry reaches
 * either kind of owner, while Scan asks the physics directly and serves the regular enemy only.
 */
#include "enemies/PlayerRadar.h"

#include "core/hero/Control.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyNew.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void PlayerRadar::Describe(Fields<PlayerRadar>& f) {
  f("baseEnemy", &PlayerRadar::baseEnemy);
  f("baseEnemyNew", &PlayerRadar::baseEnemyNew);
  f("radius", &PlayerRadar::radius);
  f("isDebug", &PlayerRadar::isDebug);
}

void PlayerRadar::Awake() {
  sCollider = GetComponent<SphereCollider>();
  // Copied once, so a later change of radius would reach Scan but not the sphere.
  if (sCollider) sCollider->SetRadius(radius);
}

void PlayerRadar::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (isDebug) Log::Info("{} noticed {}", gameObject().name, other.gameObject().name);
  if (baseEnemy) baseEnemy->SetTarget(&other.transform());
  if (baseEnemyNew) baseEnemyNew->Triggered(&other.transform());
}

void PlayerRadar::Scan() {
  if (!baseEnemy) return;
  // A hero already standing inside the sphere causes no new entry, hence the query.
  for (Collider* c : Physics::OverlapSphere(transform().position(), radius, Control::layer())) {
    if (c->CompareTag("Player")) {
      baseEnemy->SetTarget(&c->transform());
      // One match is enough; going on could call SetTarget again for another collider of the hero.
      return;
    }
  }
}

REGISTER_COMPONENT(PlayerRadar, "PlayerRadar");
