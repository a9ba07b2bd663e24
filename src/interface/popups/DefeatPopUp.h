#pragma once
// The hero died: the last chance (a single revival shot, while it can still be had), restart or home.
// Restart and home ask first whether losing the run is meant.
#include "core/screens/UIScreenAdapter.h"
#include "platform/content/Fields.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Button.h"

namespace Brimvault::UI {

class DefeatPopUp : public UIScreenAdapter {
 public:
  static inline SingleInstance<DefeatPopUp, InstancePolicy::NewestWins> inst;

  Ref<Button> lastChanceBtn;

  void Awake() override { inst.Claim(*this); }
  /// Offers the last chance when it can be had, else plays the game-over sound.
  void Show() override;
  /// The last chance is unused in this run and no MegaBro lives.
  static bool CanShowLastHopeBtn();

  void lastChanceBtnClick();
  virtual void OnRestartBtnClick();
  virtual void OnHomeBtnClick();

  static void Describe(Fields<DefeatPopUp>& f) {
    f.Inherit<UIScreenAdapter>();
    f("lastChanceBtn", &DefeatPopUp::lastChanceBtn);
    f.Bind("lastChanceBtnClick", &DefeatPopUp::lastChanceBtnClick);
    f.Bind("OnRestartBtnClick", &DefeatPopUp::OnRestartBtnClick);
    f.Bind("OnHomeBtnClick", &DefeatPopUp::OnHomeBtnClick);
  }

 private:
  void OnRestartAnswer(bool yesIAmSure);
  void OnHomeAnswer(bool yesIAmSure);
};

/// Leaves the run unsaved for the home scene: unpauses, drops the run money (so the home counter shows
/// what the player has) and loads home. The defeat and the pause popups' home answers share it.
void AbandonRunForHome();

}  // namespace Brimvault::UI
