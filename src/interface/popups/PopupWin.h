#pragma once
// The floor is complete: which floor, the run's money and ammunition, whether the boss comes next, and the
// ways on: the next floor without saving, save (for a share of the run money) and go on, save and go home,
// or after the boss floor finish the level and go home. Saving turns the run's money and ammunition into
// stored progress and stores the floor reached.
#include <vector>

#include "core/screens/UIScreenAdapter.h"
#include "platform/content/Fields.h"
#include "platform/core/Event.h"
#include "platform/ui/Text.h"

namespace Brimvault::UI {

class PopupWin_BossMarker;
class PopupWin_ItemGizmo;
class PricePanel;

class PopupWin : public UIScreenAdapter {
 public:
  enum class ClosePopupWinType { None = 0, GoHome = 1, Resume = 2 };
  using PopupCloseHandler = Event<ClosePopupWinType>;
  /// Raised (with None) by the continue and the level-complete buttons.
  static inline PopupCloseHandler OnClosed;

  Ref<PopupWin_BossMarker> nextBossMarker;
  /// Template of one ammunition item; a separator goes between two items.
  Ref<PopupWin_ItemGizmo> itemPref;
  Ref<GameObject> horizontalSeperator;
  Ref<Transform> gizmoContainer;
  Ref<Text> textFloorNumber, moneyValue;
  /// The buttons of an ordinary floor, and the one after the boss floor.
  std::vector<Ref<GameObject>> floorsCompleteBtns;
  Ref<GameObject> levelCompleteBtn;
  Ref<PricePanel> saveHomePanel, saveResumePanel;
  /// The save cost in per cent of the run money; held to 0..100, so saving never costs more than the run has.
  int saveCommission = 15;

  void Show() override;
  virtual void OnGoHomeBtnClick();
  void OnResumeBtnClick();
  void OnSaveAndResumeBtnClick();
  void OnSaveAndGoHomeBtnClick();

  /// `commission` per cent (held to 0..100) of `runMoney`, in single precision, halves to the even neighbour.
  static int SaveCost(int runMoney, int commission);
  int commission() const;

  static void Describe(Fields<PopupWin>& f);

 protected:
  /// The floor text, the run money and one item per bullet kind of the setting: what the final defeat
  /// shows too. A second call replaces the items of the first.
  void ShowRunSummary();
  /// Loads the home scene and resets the level's endless-floor counter; `floorPassed` counts the floor
  /// for analytics.
  static void GoHome(bool floorPassed);

 private:
  void ShowItems();
  void ChargeSaveCost() const;
  static void SaveEverything();
  static void NextFloor(bool save);

  std::vector<Ref<GameObject>> shownItems_;
};

}  // namespace Brimvault::UI

ENUM_NAMES(Brimvault::UI::PopupWin::ClosePopupWinType, {Brimvault::UI::PopupWin::ClosePopupWinType::None, "None"},
           {Brimvault::UI::PopupWin::ClosePopupWinType::GoHome, "GoHome"},
           {Brimvault::UI::PopupWin::ClosePopupWinType::Resume, "Resume"});
