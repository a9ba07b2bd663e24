#pragma once
// The loader behind every scene change: shows its overlay, loads the scene and hides the overlay when the
// platform reports the new scene. It keeps itself across scenes; a later copy removes its whole object.
#include <string>
#include <string_view>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

class Scene;

class LoadingScreen : public Component {
 public:
  static inline SingleInstance<LoadingScreen, InstancePolicy::KeepFirstAndPersist> instance;

  /// The overlay; the loader is busy while it is active in the hierarchy.
  Ref<GameObject> baseObject;

  void Awake() override;
  void OnDestroy() override;

  /// Ignored while loading; otherwise shows the overlay and replaces the current scene.
  void LoadScene(std::string_view sceneName);
  bool isLoading() const;
  void SetActive(bool state);
  /// Starts the load without showing the overlay.
  void StartLoading(std::string_view sceneName);
  void LoadingOver();

  static void Describe(Fields<LoadingScreen>& f) { f("baseObject", &LoadingScreen::baseObject); }

 private:
  void OnSceneLoaded(Scene& scene);
};
