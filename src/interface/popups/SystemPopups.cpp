/*
 * Turns button clicks and slider events into calls on the sound, language, pause and scene
 * services, after which the settings widgets are refreshed from what those services hold. Leaving
 * a paused level takes two steps: a click asks PopupLostProgress and passes it a handler, and that
 * handler takes itself off the shared event before acting on the answer. The news popup compares a
 * stored number with its own and stores the new one only when its close button is clicked.
 */
#include "interface/popups/SystemPopups.h"

#include "core/flow/GameManager.h"
#include "core/flow/Loader.h"
#include "core/flow/PauseManager.h"
#include "core/input/UIGamepad.h"
#include "interface/SceneChange.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Prefs.h"
#include "services/SFXManager.h"
#include "services/SoundManager.h"
#include "services/localization/LocalizationDictionary.h"

using Brimvault::UI::PopupLostProgress;

REGISTER_COMPONENT(SettingsScreen, "SettingsScreen");
REGISTER_COMPONENT(PausePopUp, "PausePopUp");
REGISTER_COMPONENT(ClosePausePopUp, "ClosePausePopUp");
REGISTER_COMPONENT(Brimvault::UI::PopupUpdateNews, "PopupUpdateNews");
REGISTER_COMPONENT(ExitDialogue, "ExitDialogue");

// ---- settings ----


void SettingsScreen::OnEnable() {
  // Paired with OnDisable, which removes the same two handlers, so turning the screen off and on
  // again does not leave a volume change handled twice.
  if (musicBar) musicBar->onValueChanged.Add(this, &SettingsScreen::OnMusicVolumeChanged);
  if (sfxBar) sfxBar->onValueChanged.Add(this, &SettingsScreen::OnSFXVolumeChanged);
  UpdateJoystickTypeText();
}

void SettingsScreen::OnDisable() {
  if (musicBar) musicBar->onValueChanged.Remove(this, &SettingsScreen::OnMusicVolumeChanged);
  if (sfxBar) sfxBar->onValueChanged.Remove(this, &SettingsScreen::OnSFXVolumeChanged);
}

void SettingsScreen::Show() {
  // The base shows the screen first; the sliders then take the current volumes, which may have
  // changed while the screen was hidden.
  UIScreenAdapter::Show();
  SetSlidersFromStoredVolumes();
}

// Setting a slider to the value it has notifies nobody, so the refresh after a change does not loop.
void SettingsScreen::SetSlidersFromStoredVolumes() {
  if (musicBar) musicBar->SetValue(SoundManager::musicVolume);
  if (sfxBar) sfxBar->SetValue(SoundManager::sfxVolume);
}

void SettingsScreen::OnMusicVolumeChanged(float value) {
  SoundManager::SetVolumeMusic(value);
  // Reads the volume back, so the slider ends on the value SoundManager holds rather than the one
  // passed in.
  SetSlidersFromStoredVolumes();
}

void SettingsScreen::OnSFXVolumeChanged(float value) {
  SoundManager::SetVolumeSFX(value);
  SetSlidersFromStoredVolumes();
}

void SettingsScreen::closePopUpBtnClick() {
  UIScreenAdapter::closePopUpBtnClick();
  SFXManager::PlayClickSFX();
}

// The label holds finished text, not a key, so this has to run again after each change of stick
// type or language.
void SettingsScreen::UpdateJoystickTypeText() {
  if (UIGamepad::instance && textJoystickTypeBtn) {
    textJoystickTypeBtn->text = LocalizationDictionary::GetWords(UIGamepad::instance->GetJoysticTypeString());
  }
}

void SettingsScreen::OnStickTypeBtnClick() {
  if (UIGamepad::instance) UIGamepad::instance->SwitchJoysticType();
  SFXManager::PlayClickSFX();
  UpdateJoystickTypeText();
}

void SettingsScreen::OnEnglishLanguageBtnClick() {
  LocalizationDictionary::SetLanguage(Language::English);
  SFXManager::PlayClickSFX();
  // Must follow SetLanguage, or the label would be looked up in the previous language.
  UpdateJoystickTypeText();
}

void SettingsScreen::OnRussianLanguageBtnClick() {
  LocalizationDictionary::SetLanguage(Language::Russian);
  SFXManager::PlayClickSFX();
  UpdateJoystickTypeText();
}

void SettingsScreen::OnResetBtnClick() {
  if (GameManager::instance) GameManager::instance->ResetEverything();
}

// ---- pause ----


void PausePopUp::closePopUpBtnClick() {
  // Does the whole closing itself and does not call the base handler, unlike SettingsScreen.
  Hide();
  PauseManager::unpause();
  SFXManager::PlayInteractSFX();
}

void PausePopUp::settingsBtnClick() {
  // The pause popup is neither hidden nor unpaused here, so the player returns to it from the
  // settings.
  if (SettingsScreen::inst) SettingsScreen::inst->Show();
  SFXManager::PlayClickSFX();
}

void PausePopUp::OnGoHomeBtnClick() {
  SFXManager::PlayClickSFX();
  PopupLostProgress::Ask(this, &PausePopUp::OnGoHomeAnswer);
}

void PausePopUp::OnGoHomeAnswer(bool yesIAmSure) {
  // Comes before the early return, so the handler is gone after a no as well. Both questions use
  // this one event: a handler left behind would also hear the answer to a later restart question
  // and go home on its yes.
  PopupLostProgress::OnPopupLostDesided.Remove(this, &PausePopUp::OnGoHomeAnswer);
  if (!yesIAmSure) return;
  // The pause state lives in PauseManager, not in this popup, so it is lifted before the scene is
  // left.
  PauseManager::unpause();
  LoadSceneFromScreen(GameManager::HOME_SCENE_NAME);
  SFXManager::PlayClickSFX();
}

void PausePopUp::OnRestartBtnClick() {
  SFXManager::PlayClickSFX();
  PopupLostProgress::Ask(this, &PausePopUp::OnRestartAnswer);
}

void PausePopUp::OnRestartAnswer(bool yesIAmSure) {
  PopupLostProgress::OnPopupLostDesided.Remove(this, &PausePopUp::OnRestartAnswer);
  if (yesIAmSure && GameManager::instance) GameManager::instance->RestartFloor();
}

void ClosePausePopUp::click() {
  if (PausePopUp::inst) PausePopUp::inst->Hide();
  // Runs even when there is no pause popup to hide.
  PauseManager::unpause();
}

// ---- news ----

namespace Brimvault::UI {

void PopupUpdateNews::Show() {
  UIScreenAdapter::Show();
  // With 4 stored and updateNumber 5 the news stays open; with 5 stored it is hidden again. A
  // missing key reads as -1, so even update number 0 is shown the first time.
  if (Loader::LoadInteger(PREF_KEY_UPDATE_NUMBER, -1) < updateNumber) {
    StartRoutine("ShowDelay", ShowDelay());
  } else {
    Hide();
  }
}

Routine PopupUpdateNews::ShowDelay() {
  // The popup can be shown before the dictionary has loaded, so the texts are filled in only once
  // it reports ready.
  co_await Until{[] { return LocalizationDictionary::isInitialized(); }};
  if (currentUpdatesField) currentUpdatesField->text = LocalizationDictionary::GetWords("ID_UPDATES_CURRENT");
  if (nextUpdatesField) nextUpdatesField->text = LocalizationDictionary::GetWords("ID_UPDATES_NEXT");
}

void PopupUpdateNews::OnCloseBtnClick() {
  // Only this button marks the news as seen; if the popup goes away by another route, it comes
  // back at the next Show.
  Prefs::SetInt(PREF_KEY_UPDATE_NUMBER, updateNumber);
  Hide();
  SFXManager::PlayClickSFX();
}

void PopupUpdateNews::CleanInfo() {
  // Without the key, Show falls back to -1 and the news appears again.
  Prefs::DeleteKey(PREF_KEY_UPDATE_NUMBER);
  Log::Info("Updates info cleaned");
}

}  // namespace Brimvault::UI

// ---- exit ----


void ExitDialogue::Show() {
  ShowDefault();
  transform().SetAsLastSibling();
}

void ExitDialogue::Update() {
  // The isShown test keeps a second press from running Show again; the key opens the dialogue but
  // does not close it here.
  if (Input::GetKeyDown(KeyCode::Escape) && !isShown) Show();
}

void ExitDialogue::OnExitYesBtnClick() {
  SFXManager::PlayClickSFX();
  Application::Quit();
}

void ExitDialogue::OnExitNoBtnClick() {
  SFXManager::PlayClickSFX();
  Hide();
}
