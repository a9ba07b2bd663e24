/*
 * Leads from the main menu into the game, with the consent as a gate. The start button loads the
 * next scene once didAgreement is set and otherwise opens the consent popup; accepting there
 * presses start again. GDPRScreen::Initialize has to run before the first press, since it loads
 * the flag and claims the instance.
 */
#include "interface/popups/MenuScreens.h"

#include "core/flow/GameManager.h"
#include "core/flow/Loader.h"
#include "interface/SceneChange.h"
#include "interface/popups/SystemPopups.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "platform/services/Application.h"
#include "platform/services/Prefs.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(MainMenuScreen, "MainMenuScreen");
REGISTER_COMPONENT(GDPRScreen, "GDPRScreen");

RESET_STATICS(GDPRScreen) { GDPRScreen::didAgreement = false; }


void MainMenuScreen::Start() { isTutorialComplete = Loader::LoadBool(PREF_KEY_TUTOR_COMPLETE, false); }

std::string MainMenuScreen::GetNextSceneName() const {
  return isTutorialComplete ? GameManager::HOME_SCENE_NAME : GameManager::TUTORIAL_SCENE_NAME;
}

void MainMenuScreen::startBtnClick() {
  SFXManager::PlayClickSFX();
  if (GDPRScreen::didAgreement) {
    LoadSceneFromScreen(GetNextSceneName());
  } else if (GDPRScreen::instance) {
    GDPRScreen::instance->Show();
  }
}

void MainMenuScreen::settingsBtnClick() {
  if (SettingsScreen::inst) SettingsScreen::inst->Show();
}

void MainMenuScreen::twitterBtnClick() { Application::OpenURL(twitterUrl); }
void MainMenuScreen::instagramBtnClick() { Application::OpenURL(instagramUrl); }

void MainMenuScreen::ResetTutorialInfo() {
  // A menu already started keeps its isTutorialComplete until the next Start reads the key.
  Prefs::DeleteKey(PREF_KEY_TUTOR_COMPLETE);
  Log::Info("Tutorial info resetted.");
}


void GDPRScreen::Initialize() {
  instance.Claim(*this);
  didAgreement = Loader::LoadBool(PREF_KEY_GDPR_AGREE, false);
}

void GDPRScreen::OnOkBtnClick() {
  // Set before startBtnClick runs below, which would otherwise open this popup again instead of
  // loading the scene.
  didAgreement = true;
  Prefs::SetInt(PREF_KEY_GDPR_AGREE, 1);
  Hide();
  if (MainMenuScreen::inst) MainMenuScreen::inst->startBtnClick();
  SFXManager::PlayContinueGameSFX();
}

void GDPRScreen::OnLinkBtnClick() { Application::OpenURL(url); }
