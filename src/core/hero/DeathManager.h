#pragma once
// The hero's death: half of the run's coins (and, after a used last chance, half of the run's
// ammunition) spill as pick-ups, the visible parts hide, and the player-dead event follows 1 s later.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"

class CollectableObjectKMF;

class DeathManager : public Component {
 public:
  static inline SingleInstance<DeathManager, InstancePolicy::KeepFirst> instance;
  /// Raised 1 s of game time after the death.
  static inline Event<> playerDeadEvent;

  /// The hero's visible parts, hidden at death.
  std::vector<Ref<GameObject>> objsToDeactivate;
  Ref<GameObject> deathFX_Pref;
  /// One coin pile; its count is the pile's value.
  Ref<CollectableObjectKMF> kmfPref;
  /// Where spilled pick-ups appear; the hero's position when not set.
  Ref<Transform> collectableObjectsSpawnerMuzzle;

  void Awake() override;

  void Death();
  /// Shows the hidden parts again.
  void Rebirth() { SetActiveObjs(true); }
  void SetActiveObjs(bool state);

  static void Describe(Fields<DeathManager>& f);

 private:
  void Spill();
  void SpillAmmo(const Vector3& at);
  void SpillCoins(const Vector3& at);
  Vector3 SpawnPoint() const;
};
