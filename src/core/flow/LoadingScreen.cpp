/*
 * Changes scenes behind an overlay whose active state doubles as the busy flag. LoadScene shows it
 * and starts the load; the sceneLoaded handler then unsubscribes and hides it, which lets the next
 * request through.
 */
#include "core/flow/LoadingScreen.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

REGISTER_COMPONENT(LoadingScreen, "LoadingScreen");

void LoadingScreen::Awake() {
  instance.Claim(*this);
}

// Covers a loader destroyed in mid-load, whose handler would otherwise stay subscribed.
void LoadingScreen::OnDestroy() { SceneManager::sceneLoaded.Remove(this, &LoadingScreen::OnSceneLoaded); }

void LoadingScreen::LoadScene(std::string_view sceneName) {
  if (isLoading()) return;
  SetActive(true);
  StartLoading(sceneName);
}

// Without an overlay this is false, so LoadScene then turns no request away.
bool LoadingScreen::isLoading() const { return baseObject && baseObject->activeInHierarchy(); }

void LoadingScreen::SetActive(bool state) {
  if (baseObject) baseObject->SetActive(state);
}

void LoadingScreen::StartLoading(std::string_view sceneName) {
  SceneManager::LoadSceneAsync(sceneName);
  SceneManager::sceneLoaded.Add(this, &LoadingScreen::OnSceneLoaded);
}

void LoadingScreen::LoadingOver() { SetActive(false); }

void LoadingScreen::OnSceneLoaded(Scene&) {
  SceneManager::sceneLoaded.Remove(this, &LoadingScreen::OnSceneLoaded);
  LoadingOver();
}
