/*
 * Draws bolts from one object to several enemies at once and reuses them through a pool. Play asks
 * GetAvailableLightnings for idle bolts, ties each to its two transforms and starts it by leaving
 * manual mode. LiveRoutine puts the whole group back into manual mode after one shared random
 * wait, which makes those bolts free again.
 */
#include "core/bullets/BulletElectricLightnings.h"

#include "enemies/Enemy.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/Random.h"

namespace Brimvault {

void BulletElectricLightnings::Describe(Fields<BulletElectricLightnings>& f) {
  f("lightningPref", &BulletElectricLightnings::lightningPref);
  f("durationMin", &BulletElectricLightnings::durationMin);
  f("durationMax", &BulletElectricLightnings::durationMax);
}

LightningBoltRenderer* MakeIdleBolt(const LightningBoltRenderer& pref, Transform& parent) {
  LightningBoltRenderer* bolt = Instantiate(pref, &parent);
  bolt->manualMode = true;
  return bolt;
}

void BulletElectricLightnings::Awake() {
  lightningsPool.clear();
  for (int i = 0; i < 5; ++i) AddLightning();
}

void BulletElectricLightnings::AddLightning() {
  if (lightningPref) lightningsPool.emplace_back(MakeIdleBolt(*lightningPref, transform()));
}

std::vector<Ref<LightningBoltRenderer>> BulletElectricLightnings::GetAvailableLightnings(int count) {
  auto collect = [this] {
    std::vector<Ref<LightningBoltRenderer>> free;
    for (const auto& bolt : lightningsPool) {
      if (bolt && bolt->manualMode) free.push_back(bolt);
    }
    return free;
  };
  auto free = collect();
  const int have = static_cast<int>(free.size());
  if (have < count) {
    // Without a template nothing is added, so the result can be shorter than count; Play therefore
    // also bounds its loop by the number of bolts.
    for (int i = have; i < count; ++i) AddLightning();
    free = collect();
  }
  if (static_cast<int>(free.size()) > count) {
    // Drops the run that starts at count - 1, keeping the first count - 1 and the last one.
    const auto first = free.begin() + (count > 0 ? count - 1 : 0);
    // With five free and count 2, the run starts at index 1 and three are erased, leaving the
    // bolts at 0 and 4. With count 0 all are erased.
    free.erase(first, first + (static_cast<int>(free.size()) - count));
  }
  return free;
}

float BulletElectricLightnings::GetRandomDuration() const { return Random::Range(durationMin, durationMax); }

void BulletElectricLightnings::Play(Transform& start, const std::vector<Enemy*>& enemies) {
  if (enemies.empty()) return;
  auto bolts = GetAvailableLightnings(static_cast<int>(enemies.size()));
  std::vector<Ref<LightningBoltRenderer>> used;
  for (std::size_t i = 0; i < enemies.size() && i < bolts.size(); ++i) {
    // A skipped bolt stays in manual mode and out of the used list, so it remains free.
    if (!enemies[i] || !bolts[i]) continue;
    bolts[i]->startObject = &start;
    bolts[i]->endObject = &enemies[i]->transform();
    bolts[i]->manualMode = false;
    used.push_back(bolts[i]);
  }
  // The routine takes the list by value because it runs on after Play has returned and its locals
  // are gone.
  StartRoutine("LiveRoutine", LiveRoutine(std::move(used)));
}

Routine BulletElectricLightnings::LiveRoutine(std::vector<Ref<LightningBoltRenderer>> bolts) {
  co_await Seconds{GetRandomDuration()};
  for (const auto& bolt : bolts) {
    if (bolt) bolt->manualMode = true;
  }
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletElectricLightnings, "BulletElectricLightnings");
