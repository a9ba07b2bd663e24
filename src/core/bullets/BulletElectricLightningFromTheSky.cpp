/*
 * Shows a bolt falling on an enemy from a fixed height, using a small pool made in Awake. Play
 * takes the first idle bolt, places its two ends and lets it run, and LiveRoutine makes it idle
 * again after a random wait. The ends are set once at the strike, so they are not moved along with
 * the enemy afterwards.
 */
#include "core/bullets/BulletElectricLightningFromTheSky.h"

#include "core/bullets/BulletElectricLightnings.h"
#include "enemies/Enemy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/Random.h"

void BulletElectricLightningFromTheSky::Describe(Fields<BulletElectricLightningFromTheSky>& f) {
  f("lightningPref", &BulletElectricLightningFromTheSky::lightningPref);
  f("durationMin", &BulletElectricLightningFromTheSky::durationMin);
  f("durationMax", &BulletElectricLightningFromTheSky::durationMax);
}

void BulletElectricLightningFromTheSky::Awake() {
  lightningsPool.clear();
  if (!lightningPref) return;
  for (int i = 0; i < 3; ++i) lightningsPool.emplace_back(Brimvault::MakeIdleBolt(*lightningPref, transform()));
}

Vector3 BulletElectricLightningFromTheSky::GetUpPosition(const Enemy& enemy) {
  const Vector3 p = enemy.transform().position();
  // The height is absolute, not added to the enemy's: an enemy at (3, 1, -2) gives (3, 20, -2).
  return {p.x, kSkyHeight, p.z};
}

float BulletElectricLightningFromTheSky::GetRandomDuration() const { return Random::Range(durationMin, durationMax); }

void BulletElectricLightningFromTheSky::Play(Enemy& enemy) {
  for (const auto& bolt : lightningsPool) {
    if (!bolt || !bolt->manualMode) continue;
    // The bolt's own end points are moved; without them the bolt's fixed positions are.
    if (Transform* s = bolt->startObject.Get()) {
      s->SetPosition(GetUpPosition(enemy));
    } else {
      bolt->startPosition = GetUpPosition(enemy);
    }
    if (Transform* e = bolt->endObject.Get()) {
      e->SetPosition(enemy.transform().position());
    } else {
      bolt->endPosition = enemy.transform().position();
    }
    // Marks the bolt busy, so another strike during the wait takes a different one.
    bolt->manualMode = false;
    StartRoutine("LiveRoutine", LiveRoutine(bolt));
    return;
  }
}

Routine BulletElectricLightningFromTheSky::LiveRoutine(Ref<LightningBoltRenderer> bolt) {
  co_await Seconds{GetRandomDuration()};
  if (bolt) bolt->manualMode = true;
}

REGISTER_COMPONENT(BulletElectricLightningFromTheSky, "BulletElectricLightningFromTheSky");
