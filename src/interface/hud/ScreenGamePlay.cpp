/*
 * Ties the HUD's buttons to their popups and decides which buttons a scene gets. The home and
 * tutorial checks of GameManager settle both what the pause button opens and whether the map
 * button is there. The map opens on pointer down and closes on pointer up, whenever the HUD itself
 * is shown and, on Android, once no finger touches the screen.
 */
#include "interface/hud/ScreenGamePlay.h"

#include "core/flow/GameManager.h"
#include "core/flow/PauseManager.h"
#include "core/hero/Control.h"
#include "interface/popups/SystemPopups.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"
#include "progression/LevelConfigMan.h"
#include "services/SFXManager.h"
#include "services/localization/LocalizationDictionary.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(PopupMiniMap, "PopupMiniMap");
REGISTER_COMPONENT(ScreenGamePlay, "ScreenGamePlay");
REGISTER_COMPONENT(GameScreenPauseBtn, "GameScreenPauseBtn");

// ---- map popup ----

void PopupMiniMap::Awake() {
  if (mapImage && mapTexture) mapImage->sprite = mapTexture->image();
}

void PopupMiniMap::Show() {
  UIScreenAdapter::Show();
  LevelConfigMan* levels = LevelConfigMan::instance.Get();
  if (!levels || !textFloor) return;
  // A boss room leaves the line empty; elsewhere it is the localised floor word, a space and the
  // floor info.
  textFloor->text = levels->isBossRoom()
                        ? std::string()
                        : LocalizationDictionary::GetWords("ID_FLOOR") + " " + levels->GetLevelFloorInfo();
}

// ---- game screen ----


void ScreenGamePlay::Show() {
  UIScreenAdapter::Show();
  if (popupMiniMap) popupMiniMap->Hide();
}

void ScreenGamePlay::Start() {
  // Decided once at Start: the map button exists for the player only in real levels.
  if (GameObject* btn = miniMapBtn.Get()) btn->SetActive(!GameManager::isItHome() && !GameManager::isItTutorial());
}

void ScreenGamePlay::Update() {
#ifdef __ANDROID__
  // A finger lifted off the map button somewhere the button never heard of.
  if (Input::touchCount() == 0 && popupMiniMap) popupMiniMap->Hide();
#endif
}

void ScreenGamePlay::OnPauseBtnClick() {
  if (GameManager::isItHome() || GameManager::isItTutorial()) {
    SettingsScreen::inst->Show();
  } else {
    PausePopUp::inst->Show();
    // Only this branch pauses; the settings above open without a pause call.
    PauseManager::pause();
  }
  SFXManager::PlayClickSFX();
}

void ScreenGamePlay::OnMiniMapPointerDown() {
  SFXManager::PlayClickSFX();
  popupMiniMap->Show();
}

void ScreenGamePlay::OnMiniMapPointerUp() { popupMiniMap->Hide(); }

std::string ScreenGamePlay::GetLifesString() {
  const int full = Control::instance ? Control::instance->GetDefaultLifes() : 0;
  return std::to_string(Control::lifes) + "/" + std::to_string(full);
}

// ---- pause or settings ----

void GameScreenPauseBtn::Awake() { gameScreen = GetComponentInParent<ScreenGamePlay>(); }

void GameScreenPauseBtn::OnEnable() {
  const bool home = GameManager::isItHome();
  const bool tutorial = GameManager::isItTutorial();
  if (GameObject* b = settingsBtn.Get()) b->SetActive(home);
  // Home shows the settings button alone and a level the pause button alone; in the tutorial both
  // are off.
  if (GameObject* b = pauseBtn.Get()) b->SetActive(!home && !tutorial);
}

}  // namespace Brimvault::UI
