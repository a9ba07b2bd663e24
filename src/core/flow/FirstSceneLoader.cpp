/*
 * Sends the game to the menu through the loading screen, whose Awake must have claimed its
 * instance by then.
 */
#include "core/flow/FirstSceneLoader.h"

#include "core/flow/GameManager.h"
#include "core/flow/LoadingScreen.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(FirstSceneLoader, "FirstSceneLoader");

void FirstSceneLoader::Start() { LoadingScreen::instance->LoadScene(GameManager::MENU_SCENE_NAME); }
