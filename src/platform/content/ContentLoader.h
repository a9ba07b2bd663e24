#pragma once
// The game's content folder: the scene build list, scenes and templates as JSON, and the asset root.
//
// An object entry:
//   { "name": "Hero", "tag": "Player", "layer": "Player", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "transform": { "type": "RectTransform", ...its fields },          (optional)
//     "components": [ { "type": "Control", "enabled": true, "speed": 1, "gun": "Hero/Gun" } ],
//     "children": [ ...entries ] }
// or an instance of a template, with optional overrides:
//   { "template": "hero", "name": "Hero", "position": [...],
//     "set": { "Control": { "speed": 2 }, "Gun/Muzzle:Transform": {...} }, "children": [...] }
// References are paths from the file's top-level objects ("Hero/Gun/Muzzle") or "@template-name".
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/math/Quaternion.h"

class Runtime;
class Scene;

class ContentLoader {
 public:
  /// Opens a content folder; throws ContentError when it or its build list is missing or malformed.
  explicit ContentLoader(std::filesystem::path root);
  ~ContentLoader();

  /// The loader of this process (the newest alive).
  static ContentLoader& Current();
  static bool Exists();

  const std::filesystem::path& root() const { return root_; }
  /// The scene the game starts in.
  const std::string& firstScene() const { return firstScene_; }
  /// Makes the runtime build its scenes from this folder.
  void Install(Runtime& runtime);

  /// Builds the named scene's objects into `scene` (the active one when null); returns its top objects.
  std::vector<GameObject*> BuildScene(const std::string& name, Scene* scene = nullptr);
  /// A template's prototype, loaded on first use; throws ContentError.
  GameObject* Template(const std::string& name);
  /// Builds every scene (outside the game) and loads every template, to find content faults early.
  void ValidateAll();

  /// How deep objects may nest in one file (children of children ...); deeper is a content error.
  static constexpr std::size_t kMaxObjectNesting = 100;

  /// Turns a layer name into its number, or -1; installed by the physics layer. Numbers are always accepted.
  static inline std::function<int(const std::string&)> layerByName;

 private:
  struct FileBuild;
  using EntryPathPtr = std::shared_ptr<const EntryPath>;
  GameObject* CreateObject(const Json& entry, Transform* parent, Scene* scene, FileBuild& fb, const EntryPathPtr& at);
  void ApplyTemplateOverrides(GameObject& go, const Json& entry, FileBuild& fb, const EntryPathPtr& at);
  void ReadCommon(GameObject& go, const Json& entry, FileBuild& fb, const EntryPathPtr& at);
  GameObject* Resolve(const std::string& path, const ReadContext& at, const FileBuild& fb);
  ReadContext Context(FileBuild& fb, const EntryPathPtr& entry, std::string where = "");

  std::filesystem::path root_;
  std::string firstScene_;
  std::map<std::string, Ref<GameObject>> templates_;
  std::set<std::string> loadingTemplates_;
  ContentLoader* previous_ = nullptr;
};

/// Copies an object (a template prototype or a live object) with its children and components; references
/// that point inside the copied tree point into the copy. Position and rotation (world, when given) are set
/// before Awake and OnEnable run, inside the call. `cx` receives the map from originals to copies.
GameObject* InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, CopyContext& cx, Scene* scene = nullptr);

inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  CopyContext cx;
  return InstantiateCopy(original, parent, nullptr, nullptr, cx);
}
inline GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
  CopyContext cx;
  return InstantiateCopy(original, parent, &position, &rotation, cx);
}
/// Copies the object of a component and returns the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  CopyContext cx;
  InstantiateCopy(component.gameObject(), parent, nullptr, nullptr, cx);
  return dynamic_cast<T*>(cx.map.at(&component));
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  CopyContext cx;
  InstantiateCopy(component.gameObject(), parent, &position, &rotation, cx);
  return dynamic_cast<T*>(cx.map.at(&component));
}
