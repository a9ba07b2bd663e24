#pragma once
// Three bolts that strike an enemy from high above; when all three are busy a strike shows none.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/render/LightningBoltRenderer.h"

class Enemy;

class BulletElectricLightningFromTheSky : public Component {
 public:
  static constexpr float kSkyHeight = 20;

  Ref<LightningBoltRenderer> lightningPref;
  float durationMin = 0.2f, durationMax = 0.4f;
  std::vector<Ref<LightningBoltRenderer>> lightningsPool;

  void Awake() override;

  void Play(Enemy& enemy);
  float GetRandomDuration() const;
  /// The enemy's x and z at the sky's height.
  static Vector3 GetUpPosition(const Enemy& enemy);

  static void Describe(Fields<BulletElectricLightningFromTheSky>& f);

 private:
  Routine LiveRoutine(Ref<LightningBoltRenderer> bolt);
};
