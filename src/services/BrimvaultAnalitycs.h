#pragma once
// The persistent analytics facade: it counts the app session's milestones and forwards events to the
// analytics service. So far it counts shots, kills, deaths and floors and sends the run-end popups' events;
// the other milestones, the first-entrance and training events and the session report at quit are still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progression/LevelSetting.h"

namespace TarrowickGD {

class BrimvaultAnalitycs : public Component {
 public:
  static constexpr const char* PREF_KEY_PREFIX_LEVEL_COMPLETE = "LEVEL_COMPLETE_";
  static constexpr const char* PREF_KEY_PREFIX_BOSS_COMPLETE = "BOSS_COMPLETE_";

  static inline SingleInstance<BrimvaultAnalitycs, InstancePolicy::KeepFirstAndPersist> instance;
  static inline int deathCount = 0;
  /// Floors passed in this app session.
  static inline int floorsPassed = 0;
  /// Regular enemies killed in this app session.
  static inline int enemiesKilled = 0;
  /// Shots fired in this app session.
  int shotsDone = 0;

  /// Whether events are sent at all (the counters count either way).
  bool useAnalitycs = true;

  /// A facade exists.
  static inline bool isInitialized = false;

  void Awake() override;
  void OnDestroy() override;

  void RegisterPlayerDeath();
  void ShotDone() { ++shotsDone; }
  void FloorPassed();
  void RegisterSecondChanceClick();
  void RegisterSaveAndGoHomeBtnClick();
  /// Once per install and floor: "Level complete (<setting>)" with the floor; sent whatever `useAnalitycs` says.
  void RegisterLevelComplete(LevelSetting setting, int floor);
  /// Once per install and setting: "Boss complete" with the setting; sent whatever `useAnalitycs` says.
  void RegisterBossComplete(LevelSetting setting);
  void EnemyKilled() { ++enemiesKilled; }

  static void Describe(Fields<BrimvaultAnalitycs>& f) { f("useAnalitycs", &BrimvaultAnalitycs::useAnalitycs); }
};

}  // namespace TarrowickGD
