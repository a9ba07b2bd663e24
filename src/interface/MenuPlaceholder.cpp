#include "interface/MenuPlaceholder.h"

#include "core/flow/GameManager.h"
#include "core/flow/Loader.h"
#include "core/flow/LoadingScreen.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"

REGISTER_COMPONENT(MenuPlaceholder, "MenuPlaceholder");

void MenuPlaceholder::Start() {
  const char* next =
      Loader::LoadBool(PREF_KEY_TUTOR_COMPLETE, false) ? GameManager::HOME_SCENE_NAME : GameManager::TUTORIAL_SCENE_NAME;
  // Started in the menu itself, there is no loader from the first scene.
  if (LoadingScreen::instance) {
    LoadingScreen::instance->LoadScene(next);
  } else {
    SceneManager::LoadSceneAsync(next);
  }
}
