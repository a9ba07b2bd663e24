#pragma once
// The persistent analytics facade: it counts the app session's milestones and forwards events to the
// analytics service. So far it counts shots and kills and handles the hero's death; the other milestones, the once-only events and
// the session report at quit are still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace TarrowickGD {

class BrimvaultAnalitycs : public Component {
 public:
  static constexpr const char* PREF_KEY_TRAINING_COMPLETE = "TRAINING_COMPLETE";
  static inline SingleInstance<BrimvaultAnalitycs, InstancePolicy::KeepFirstAndPersist> instance;
  static inline int deathCount = 0;
  /// Regular enemies killed in this app session.
  static inline int enemiesKilled = 0;
  /// Shots fired in this app session.
  int shotsDone = 0;
  /// Floors passed in this app session.
  int floorsPassed = 0;

  /// Whether events are sent at all (the counters count either way).
  bool useAnalitycs = true;

  /// A facade exists.
  static inline bool isInitialized = false;

  void Awake() override;
  void OnDestroy() override;

  void RegisterPlayerDeath();
  /// Once per install: the tutorial was finished.
  void RegisterTrainingCompleteEvent();
  /// The defeat popup's last-chance button.
  void RegisterSecondChanceClick();
  void FloorPassed();
  void RegisterSaveAndGoHomeBtnClick();
  void ShotDone() { ++shotsDone; }
  void EnemyKilled() { ++enemiesKilled; }

  static void Describe(Fields<BrimvaultAnalitycs>& f) { f("useAnalitycs", &BrimvaultAnalitycs::useAnalitycs); }
};

}  // namespace TarrowickGD
