#pragma once
// The level scene's screen controller. So far it answers the hero's death; its screens and popups are
// still to come, and the defeat popups are only logged.
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class GameplayCanvas : public Component {
 public:
  static inline SingleInstance<GameplayCanvas, InstancePolicy::NewestWins> instance;
  /// How often the final defeat popup was opened.
  int defeatCompletelyShown = 0;

  void Awake() override { instance.Claim(*this); }
  void OnEnable() override;
  void OnDisable() override;

  void ShowPopupDefeat();
  void ShowPopupDefeatCompletely();

 private:
  void OnPlayerDead();
};
