/*
 * Passes scene queries and load requests to the current runtime, and keeps the build list that
 * turns a scene name into an index. Load and active-scene calls need a live runtime, while the
 * build list functions work without one.
 */
#include "platform/core/Scene.h"

#include "platform/core/Runtime.h"
#include "platform/core/StaticResets.h"

Event<Scene&> SceneManager::sceneLoaded;

namespace {
std::vector<std::string>& BuildList() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

// Clears the build list along with the event, so the next runtime finds no scene indices until
// SetBuildList is called again.
RESET_STATICS(SceneManager) {
  SceneManager::sceneLoaded.Clear();
  BuildList().clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

void SceneManager::LoadSceneAsync(std::string_view name) { Runtime::Current().RequestSceneLoad(std::string(name)); }
Scene& SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }
const std::string& SceneManager::activeSceneName() { return GetActiveScene().name(); }
int SceneManager::activeSceneBuildIndex() { return GetActiveScene().buildIndex(); }
bool SceneManager::isLoading() { return Runtime::Current().sceneLoadPending(); }

void SceneManager::SetBuildList(std::vector<std::string> names) { BuildList() = std::move(names); }
const std::vector<std::string>& SceneManager::buildList() { return BuildList(); }
// The match is exact, and a name listed twice gives its first index.
int SceneManager::BuildIndexOf(std::string_view name) {
  const auto& list = BuildList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int>(i);
  }
  return -1;
}
