/*
 * Opens the menu scene through the loading screen, whose instance must exist before Start runs.
 */
#include "core/FirstSceneLoader.h"

#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(FirstSceneLoader, "FirstSceneLoader");

void FirstSceneLoader::Start() { LoadingScreen::instance->LoadScene(GameManager::MENU_SCENE_NAME); }
