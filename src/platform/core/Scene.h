#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

class Transform;
class GameObject;

/// One loaded scene: its name, its place in the build list and its root objects in order.
class Scene {
 public:
  enum class Kind { Normal, Kept, Prototypes };
  Scene(std::string name, int buildIndex, Kind kind) : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Kind kind() const { return kind_; }
  const std::vector<Transform*>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class Transform;
  friend class Runtime;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  Kind kind_;
  std::vector<Transform*> roots_;
};

/// Scene changes as the game asks for them. A load takes effect at the start of a later frame: the old
/// scene's objects (not the kept ones) are disabled and destroyed, the new scene's objects are created and
/// enabled, then `sceneLoaded` is raised, then their Starts run before the first Update.
class SceneManager {
 public:
  static void LoadSceneAsync(std::string_view name);
  static void LoadScene(std::string_view name) { LoadSceneAsync(name); }
  static Scene& GetActiveScene();
  static const std::string& activeSceneName();
  static int activeSceneBuildIndex();
  /// Whether a load has been asked for and not yet carried out.
  static bool isLoading();

  /// The build list: scene names in index order.
  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& buildList();
  /// Index of a scene in the build list, or -1.
  static int BuildIndexOf(std::string_view name);

  static Event<Scene&> sceneLoaded;
};
