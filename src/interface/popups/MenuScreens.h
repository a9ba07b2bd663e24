#pragma once
// The main menu and the privacy consent that must be accepted once before the first start.
#include <string>

#include "core/screens/UIScreenAdapter.h"
#include "core/screens/UiScreen.h"
#include "platform/content/Fields.h"
#include "platform/core/SingleInstance.h"

/// The start button goes to the tutorial until it is complete, then home; the consent comes first.
class MainMenuScreen : public UiScreen {
 public:
  static constexpr const char* PREF_KEY_TUTOR_COMPLETE = "TUTOR_COMPLETE";
  static inline SingleInstance<MainMenuScreen, InstancePolicy::NewestWins> inst;

  bool isTutorialComplete = false;
  /// The social pages the two buttons open (settings of the build).
  std::string twitterUrl, instagramUrl;

  void Awake() override { inst.Claim(*this); }
  void Start() override;

  void startBtnClick();
  void settingsBtnClick();
  void twitterBtnClick();
  void instagramBtnClick();
  std::string GetNextSceneName() const;
  static void ResetTutorialInfo();

  static void Describe(Fields<MainMenuScreen>& f) {
    f.Inherit<UiScreen>();
    f("twitterUrl", &MainMenuScreen::twitterUrl);
    f("instagramUrl", &MainMenuScreen::instagramUrl);
    f.Bind("startBtnClick", &MainMenuScreen::startBtnClick);
    f.Bind("settingsBtnClick", &MainMenuScreen::settingsBtnClick);
    f.Bind("twitterBtnClick", &MainMenuScreen::twitterBtnClick);
    f.Bind("instagramBtnClick", &MainMenuScreen::instagramBtnClick);
  }
};

class GDPRScreen : public Brimvault::UI::UIScreenAdapter {
 public:
  static constexpr const char* PREF_KEY_GDPR_AGREE = "GDPR_AGREE";
  static inline SingleInstance<GDPRScreen, InstancePolicy::NewestWins> instance;
  static inline bool didAgreement = false;

  /// The privacy text.
  std::string url;

  /// Called by the menu's controller when it makes the popup.
  void Initialize();
  void OnOkBtnClick();
  void OnLinkBtnClick();

  static void Describe(Fields<GDPRScreen>& f) {
    f.Inherit<UIScreenAdapter>();
    f("url", &GDPRScreen::url);
    f.Bind("OnOkBtnClick", &GDPRScreen::OnOkBtnClick);
    f.Bind("OnLinkBtnClick", &GDPRScreen::OnLinkBtnClick);
  }
};
