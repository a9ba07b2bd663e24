/*
 * Turns trigger contacts into calls on the owning enemy, chosen by the other collider's layer;
 * without an owner nothing is passed on.
 */
#include "enemies/HitBoxEnemy.h"

#include "core/hero/Control.h"
#include "enemies/Enemy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

void HitBoxEnemy::Describe(Fields<HitBoxEnemy>& f) {
  f("baseEnemy", &HitBoxEnemy::baseEnemy);
  f("damageToPlayer", &HitBoxEnemy::damageToPlayer);
}

void HitBoxEnemy::OnTriggerEnter(Collider& other) {
  if (!baseEnemy) return;
  // Looked up by name once, at the first contact that has an owner, then shared by all hit boxes.
  static const int ricochet = LayerMask::NameToLayer("RicochetElement");
  static const int player = LayerMask::NameToLayer("Player");
  const int layer = other.gameObject().layer;
  if (layer == ricochet) baseEnemy->StartCollisionObstacles();
  if (damageToPlayer && layer == player) {
    // Being on the layer is not enough: a collider with no Control on it or above it hurts nobody.
    if (Control* hero = other.GetComponentInParent<Control>()) baseEnemy->HitPlayer(*hero);
  }
}

REGISTER_COMPONENT(HitBoxEnemy, "HitBoxEnemy");
