/*
 * Keeps the magnet sphere's size in step with the booster and passes this object's parent to each
 * bullet or reward in reach. The range event and Start both lead to UpdateRadius, which reads the
 * multiplier afresh.
 */
#include "core/pickups/MagnetBulletZone.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/bullets/MagnetBulletWorker.h"
#include "core/flow/Logger.h"
#include "core/hero/Control.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "progression/Boosters.h"
#include "progression/KillRewardPickUp.h"

REGISTER_COMPONENT(MagnetBulletZone, "MagnetBulletZone");

void MagnetBulletZone::Awake() {
  // A refused duplicate gets neither the collider nor the subscription, so UpdateRadius leaves its
  // sphere alone.
  if (!instance.Claim(*this)) return;
  myCollider = GetComponent<SphereCollider>();
  Brimvault::Boosters::OnMagnetRangeChanged.Add(this, &MagnetBulletZone::UpdateRadius);
}

void MagnetBulletZone::OnDestroy() {
  Brimvault::Boosters::OnMagnetRangeChanged.Remove(this, &MagnetBulletZone::UpdateRadius);
}

void MagnetBulletZone::UpdateRadius(float) {
  const float multiplier = Brimvault::Boosters::magnetRangeBoost();
  // The cap comes after the multiplier: radius 3 times 1.5 gives 4.5, while 3 times 2 gives 6 and
  // is cut to 5.
  const float total = std::min(radius * multiplier, maxRadius);
  if (myCollider) myCollider->SetRadius(total);
  Logger::Log(isDebug, fmt::format("Radius total: {}, booster: {}", total, multiplier));
}

void MagnetBulletZone::OnTriggerStay(Collider& other) {
  if (!Control::isAlive()) return;
  Transform* hero = transform().parent();
  if (auto* bullet = other.GetComponent<MagnetBulletWorker>()) {
    bullet->Setup(hero);
  } else if (auto* reward = other.GetComponentInParent<KillRewardPickUp>()) {
    reward->Setup(hero);
  }
}
