#pragma once
// What a dying enemy or boss throws out: a table of reward templates with their chances in percent.
// `KillReward` rolls every entry; `KillRewardMob` drops at most one, chosen by the running sum of the
// chances. Each dropped reward is tossed from the muzzle in a direction free of walls. A table spawns once.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

/// One entry of a drop table (the name is spelled so in the game's data).
struct KillRewartProperties {
  Ref<GameObject> pref;
  float chance = 0;

  static void Describe(Fields<KillRewartProperties>& f) {
    f("pref", &KillRewartProperties::pref);
    f("chance", &KillRewartProperties::chance);
  }
};

class KillReward : public Component {
 public:
  static constexpr float kRaise = 0.3f;  // spawn point and wall rays sit this far above the muzzle

  /// Where rewards appear; this object when left empty.
  Ref<Transform> muzzle;
  /// How far a direction must be free of walls.
  float maxDistance = 3;
  std::vector<KillRewartProperties> killProps;
  bool alreadySpawned = false;

  void Awake() override;
  /// Drops the table's rewards; later calls do nothing.
  virtual void SpawnRewards();

  /// The eight ground directions with no wall within maxDistance; the zero vector when none is free.
  std::vector<Vector3> GetAvailableDirections() const;

  static void Describe(Fields<KillReward>& f);

 protected:
  /// Makes the reward and tosses it along one of the directions.
  void Spawn(const KillRewartProperties& props, const std::vector<Vector3>& directions);
};

class KillRewardMob : public KillReward {
 public:
  void SpawnRewards() override;
  static void Describe(Fields<KillRewardMob>& f) { f.Inherit<KillReward>(); }
};
