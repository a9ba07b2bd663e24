#pragma once
// The electric bullet's bolts: a pool that grows as needed, each bolt drawn from one object to an enemy for a
// short random time. A bolt in manual mode is idle, and so free.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/render/LightningBoltRenderer.h"

class Enemy;

namespace Brimvault {

class BulletElectricLightnings : public Component {
 public:
  Ref<LightningBoltRenderer> lightningPref;
  float durationMin = 0.2f, durationMax = 0.4f;
  std::vector<Ref<LightningBoltRenderer>> lightningsPool;

  void Awake() override;

  /// One bolt from `start` to each enemy that exists.
  void Play(Transform& start, const std::vector<Enemy*>& enemies);
  float GetRandomDuration() const;
  /// Exactly `count` free bolts, made when too few are free.
  std::vector<Ref<LightningBoltRenderer>> GetAvailableLightnings(int count);

  static void Describe(Fields<BulletElectricLightnings>& f);

 private:
  void AddLightning();
  Routine LiveRoutine(std::vector<Ref<LightningBoltRenderer>> bolts);
};

/// A new idle bolt from the template, under `parent`; shared by both pools.
LightningBoltRenderer* MakeIdleBolt(const LightningBoltRenderer& pref, Transform& parent);

}  // namespace Brimvault
