#pragma once
// The popups that end a floor: floor complete, the defeat with its last-chance offer, the final defeat,
// and the question whether leaving the run is meant. So far they offer the ways on; the ammunition list,
// the save cost and the loss animation come with their own work.
#include <vector>

#include "core/screens/UIScreenAdapter.h"
#include "platform/content/Fields.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Brimvault::UI {

/// Asks whether leaving the run is meant. An asker subscribes once, opens it and unsubscribes in its
/// handler, so each question has one answer for one asker.
class PopupLostProgress : public UIScreenAdapter {
 public:
  using PopupLostProgressHandler = Event<bool>;
  static inline PopupLostProgressHandler OnPopupLostDesided;

  /// Subscribes the asker's one-shot answer and opens the question through the level's controller.
  template <class C> static void Ask(C* asker, void (C::*answer)(bool)) {
    OnPopupLostDesided.Add(asker, answer);
    OpenQuestion();
  }
  void OnYesBtnClick();
  void OnNoBtnClick();

  static void Describe(Fields<PopupLostProgress>& f) {
    f.Inherit<UIScreenAdapter>();
    f.Bind("OnYesBtnClick", &PopupLostProgress::OnYesBtnClick);
    f.Bind("OnNoBtnClick", &PopupLostProgress::OnNoBtnClick);
  }

 private:
  static void OpenQuestion();
};

/// The floor is complete: the floor and the run's money, and the ways on.
class PopupWin : public UIScreenAdapter {
 public:
  enum class ClosePopupWinType { None = 0, GoHome = 1, Resume = 2 };
  using PopupCloseHandler = Event<ClosePopupWinType>;
  static inline PopupCloseHandler OnClosed;

  Ref<Text> textFloorNumber, moneyValue;
  std::vector<Ref<GameObject>> floorsCompleteBtns;
  Ref<GameObject> levelCompleteBtn;
  /// The save cost in per cent of the run money; read within 0..100.
  int saveCommission = 15;

  void Show() override;
  /// After the boss floor: everything saved for free, the level completed, home.
  virtual void OnGoHomeBtnClick();
  /// On without saving.
  void OnResumeBtnClick();
  void OnSaveAndResumeBtnClick();
  void OnSaveAndGoHomeBtnClick();

  /// The cost of saving `runMoney` at `commission` per cent: rounded to the nearest, halves to even, in
  /// single precision.
  static int SaveCost(int runMoney, int commission);

  static void Describe(Fields<PopupWin>& f) {
    f.Inherit<UIScreenAdapter>();
    f("textFloorNumber", &PopupWin::textFloorNumber);
    f("moneyValue", &PopupWin::moneyValue);
    f("floorsCompleteBtns", &PopupWin::floorsCompleteBtns);
    f("levelCompleteBtn", &PopupWin::levelCompleteBtn);
    f("saveCommission", &PopupWin::saveCommission);
    f.Bind("OnGoHomeBtnClick", &PopupWin::OnGoHomeBtnClick);
    f.Bind("OnResumeBtnClick", &PopupWin::OnResumeBtnClick);
    f.Bind("OnSaveAndResumeBtnClick", &PopupWin::OnSaveAndResumeBtnClick);
    f.Bind("OnSaveAndGoHomeBtnClick", &PopupWin::OnSaveAndGoHomeBtnClick);
  }

 protected:
  /// The save cost taken from the run money.
  void ChargeSaveCost() const;
  /// The run's ammunition and money become the player's.
  static void SaveEverything();
  static void NextFloor(bool save);
  static void GoHome();

  /// The floor text and the money, shared with the final defeat.
  void ShowFloorAndMoney();
};

/// The run is lost: what was collected, and the way home.
class PopupDefeat : public PopupWin {
 public:
  void Show() override;
  void OnGoHomeBtnClick() override;

  static void Describe(Fields<PopupDefeat>& f) { f.Inherit<PopupWin>(); }
};

/// The hero died: the last chance (when it can still be had), restart or home.
class DefeatPopUp : public UIScreenAdapter {
 public:
  static inline SingleInstance<DefeatPopUp, InstancePolicy::NewestWins> inst;

  Ref<Button> lastChanceBtn;

  void Awake() override { inst.Claim(*this); }
  void Show() override;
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

}  // namespace Brimvault::UI

ENUM_NAMES(Brimvault::UI::PopupWin::ClosePopupWinType, {Brimvault::UI::PopupWin::ClosePopupWinType::None, "None"},
           {Brimvault::UI::PopupWin::ClosePopupWinType::GoHome, "GoHome"},
           {Brimvault::UI::PopupWin::ClosePopupWinType::Resume, "Resume"});
