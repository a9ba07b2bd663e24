#pragma once
// The home scene's screen controller: at start the default screen and the update news; the back key opens
// the exit dialogue.
#include "core/screens/ScreenCtrl.h"
#include "platform/core/SingleInstance.h"

namespace Brimvault::UI {

class UIHome : public ScreenCtrl {
 public:
  static inline SingleInstance<UIHome, InstancePolicy::NewestWins> instance;
  static bool isInitialized() { return static_cast<bool>(instance); }

  /// Index in `screens` of the update-news popup.
  int popupUpdatesIndex = 0;

  void CreateSingleton() override { instance.Claim(*this); }
  void SetupScreens() override;
  void Update() override;

  void ShowPopupBulletUpgrade();
  void ShowPopupLevelScheme();

  static void Describe(Fields<UIHome>& f) {
    f.Inherit<ScreenCtrl>();
    f("popupUpdatesIndex", &UIHome::popupUpdatesIndex);
  }
};

}  // namespace Brimvault::UI

/// The main menu's controller: after the usual set-up it makes the consent popup, hidden.
class MainMenuCanvas : public ScreenCtrl {
 public:
  Ref<class GDPRScreen> gdprPref;
  Ref<GDPRScreen> gdpr;

  void Start() override;

  static void Describe(Fields<MainMenuCanvas>& f);
};
