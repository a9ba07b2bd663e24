#pragma once
// Every scene change from a screen goes through the loader; a scene started on its own (a test run)
// has none, and then loads directly.
#include <string_view>

#include "core/flow/LoadingScreen.h"
#include "platform/core/Scene.h"

inline void LoadSceneFromScreen(std::string_view name) {
  if (LoadingScreen::instance) {
    LoadingScreen::instance->LoadScene(name);
  } else {
    SceneManager::LoadSceneAsync(name);
  }
}
