#pragma once
// The settings, pause, update-news and exit popups.
#include "core/screens/UIScreenAdapter.h"
#include "platform/content/Fields.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

/// Music and effect volumes, language, stick type and reset; opened from the menu, the pause popup and the
/// home HUD.
class SettingsScreen : public Brimvault::UI::UIScreenAdapter {
 public:
  static inline SingleInstance<SettingsScreen, InstancePolicy::NewestWins> inst;

  Ref<Slider> musicBar, sfxBar;
  Ref<Text> textJoystickTypeBtn;

  void Awake() override { inst.Claim(*this); }
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;
  void closePopUpBtnClick() override;

  void OnMusicVolumeChanged(float value);
  void OnSFXVolumeChanged(float value);

  void OnEnglishLanguageBtnClick();
  void OnRussianLanguageBtnClick();
  void OnStickTypeBtnClick();
  void OnResetBtnClick();
  void UpdateJoystickTypeText();

  static void Describe(Fields<SettingsScreen>& f) {
    f.Inherit<UIScreenAdapter>();
    f("musicBar", &SettingsScreen::musicBar);
    f("sfxBar", &SettingsScreen::sfxBar);
    f("textJoystickTypeBtn", &SettingsScreen::textJoystickTypeBtn);
    f.Bind("OnEnglishLanguageBtnClick", &SettingsScreen::OnEnglishLanguageBtnClick);
    f.Bind("OnRussianLanguageBtnClick", &SettingsScreen::OnRussianLanguageBtnClick);
    f.Bind("OnStickTypeBtnClick", &SettingsScreen::OnStickTypeBtnClick);
    f.Bind("OnResetBtnClick", &SettingsScreen::OnResetBtnClick);
  }

 private:
  void SetSlidersFromStoredVolumes();
};

/// The level scene's pause: opened paused by the HUD's pause button; every way out unpauses or leaves.
class PausePopUp : public Brimvault::UI::UIScreenAdapter {
 public:
  static inline SingleInstance<PausePopUp, InstancePolicy::NewestWins> inst;

  void Awake() override { inst.Claim(*this); }
  void closePopUpBtnClick() override;

  void settingsBtnClick();
  void OnGoHomeBtnClick();
  void OnRestartBtnClick();

  static void Describe(Fields<PausePopUp>& f) {
    f.Inherit<UIScreenAdapter>();
    f.Bind("settingsBtnClick", &PausePopUp::settingsBtnClick);
    f.Bind("OnGoHomeBtnClick", &PausePopUp::OnGoHomeBtnClick);
    f.Bind("OnRestartBtnClick", &PausePopUp::OnRestartBtnClick);
  }

 private:
  void OnGoHomeAnswer(bool yesIAmSure);
  void OnRestartAnswer(bool yesIAmSure);
};

/// Closes the pause popup and unpauses, without a sound.
class ClosePausePopUp : public Component {
 public:
  void click();
  static void Describe(Fields<ClosePausePopUp>& f) { f.Bind("click", &ClosePausePopUp::click); }
};

/// The home scene's news: shown once for each new update number.
namespace Brimvault::UI {
class PopupUpdateNews : public UIScreenAdapter {
 public:
  static constexpr const char* PREF_KEY_UPDATE_NUMBER = "UPDATE_NUMBER";

  int updateNumber = 0;
  Ref<Text> currentUpdatesField, nextUpdatesField;

  void Show() override;
  void OnCloseBtnClick();
  static void CleanInfo();

  static void Describe(Fields<PopupUpdateNews>& f) {
    f.Inherit<UIScreenAdapter>();
    f("updateNumber", &PopupUpdateNews::updateNumber);
    f("currentUpdatesField", &PopupUpdateNews::currentUpdatesField);
    f("nextUpdatesField", &PopupUpdateNews::nextUpdatesField);
    f.Bind("OnCloseBtnClick", &PopupUpdateNews::OnCloseBtnClick);
  }

 private:
  Routine ShowDelay();
};
}  // namespace Brimvault::UI

/// "Quit the game?" on the back key at home.
class ExitDialogue : public Brimvault::UI::UIScreenAdapter {
 public:
  void Show() override;
  void Update() override;
  void OnExitYesBtnClick();
  void OnExitNoBtnClick();

  static void Describe(Fields<ExitDialogue>& f) {
    f.Inherit<UIScreenAdapter>();
    f.Bind("OnExitYesBtnClick", &ExitDialogue::OnExitYesBtnClick);
    f.Bind("OnExitNoBtnClick", &ExitDialogue::OnExitNoBtnClick);
  }
};
