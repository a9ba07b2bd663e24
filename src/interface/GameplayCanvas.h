#pragma once
// The level scene's screen controller: the HUD by default, the floor-complete, defeat and lost-progress
// popups on request, and after the hero's death the defeat popup that fits: the final one when the last
// chance was already used or the floor is the boss floor, else the one that offers the last chance.
#include "core/screens/ScreenCtrl.h"
#include "platform/core/SingleInstance.h"

namespace Brimvault::UI {
class ScreenGamePlay;
}

class GameplayCanvas : public ScreenCtrl {
 public:
  static inline SingleInstance<GameplayCanvas, InstancePolicy::NewestWins> instance;

  Ref<Brimvault::UI::ScreenGamePlay> gameScreen;

  void CreateSingleton() override { instance.Claim(*this); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowPopupWin();
  void ShowPopupDefeatCompletely();
  void ShowPopupLostProgress();
  static bool CanShowLastHopeBtn();

  static void Describe(Fields<GameplayCanvas>& f) { f.Inherit<ScreenCtrl>(); }

 private:
  void OnPlayerDead();
};
