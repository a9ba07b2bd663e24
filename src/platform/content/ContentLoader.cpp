/*
 * Turns JSON scenes and templates into live objects. BuildScene and Template each open a
 * FileBuild, let CreateObject build the tree entry by entry, and then run the deferred steps, so
 * that paths are resolved once the file's objects exist. Templates are kept as prototypes in the
 * runtime's prototype scene; an entry that names one gets a copy through InstantiateCopy, with the
 * entry's own values laid over it. Copying also takes two passes: first the new tree, then the
 * fields, once the map from originals to copies is full.
 */
#include "platform/content/ContentLoader.h"

#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;

namespace {
ContentLoader* g_current = nullptr;

// Names an entry for error messages, by its name if it has one, otherwise by its template:
// objects[2] 'Door' or objects[2] @door. It has to cope with malformed entries, as it runs before
// CreateObject checks them.
std::string EntryLabel(const Json& entry, std::size_t index, const std::string& list) {
  std::string label = list + "[" + std::to_string(index) + "]";
  if (entry.is_object()) {
    if (auto it = entry.find("name"); it != entry.end() && it->is_string()) label += " '" + it->get<std::string>() + "'";
    else if (auto t = entry.find("template"); t != entry.end() && t->is_string()) label += " @" + t->get<std::string>();
  }
  return label;
}
}  // namespace

// State of one file while it is being built. Contexts made by Context hold pointers and references
// into it, so it must outlive them and the deferred steps.
struct ContentLoader::FileBuild {
  std::string file;
  std::vector<GameObject*> tops;
  std::vector<std::function<void()>> deferred;

  void RunDeferred() {
    // Resolving may load templates, which queue nothing here: each file has its own list.
    for (std::size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    deferred.clear();
  }
};

// The build list, asset root and current loader are changed last, so a fault found by the checks
// throws with all three untouched. The earlier loader is remembered but not owned, and has to
// outlive this one.
ContentLoader::ContentLoader(fs::path root) : root_(std::move(root)), previous_(g_current) {
  TypeRegistry::CheckNames();
  if (!fs::is_directory(root_)) throw ContentError(root_.string(), "", "the content folder does not exist");
  const fs::path buildFile = root_ / "scenes" / "build.json";
  const Json build = Assets::ReadJson(buildFile);
  ReadContext cx;
  cx.file = buildFile.string();
  std::vector<std::string> scenes;
  if (!build.is_object() || !build.contains("scenes")) cx.Fail("expected { \"scenes\": [...], \"first\": ... }");
  ReadContext sub = cx.Sub("scenes");
  ReadValue(build["scenes"], scenes, sub);
  if (!build.contains("first")) cx.Fail("missing \"first\"");
  ReadContext firstCx = cx.Sub("first");
  ReadValue(build["first"], firstScene_, firstCx);
  bool listed = false;
  for (const auto& s : scenes) listed = listed || s == firstScene_;
  if (!listed) firstCx.Fail("'" + firstScene_ + "' is not in the scene list");
  SceneManager::SetBuildList(std::move(scenes));
  Assets::SetRoot(root_);
  g_current = this;
}

ContentLoader::~ContentLoader() {
  if (g_current == this) g_current = previous_;
}

ContentLoader& ContentLoader::Current() {
  if (!g_current) throw std::logic_error("no content is loaded");
  return *g_current;
}
bool ContentLoader::Exists() { return g_current != nullptr; }

// The builder captures this loader, so the loader must live as long as the runtime may build
// scenes with it.
void ContentLoader::Install(Runtime& runtime) {
  runtime.SetSceneBuilder([this](const std::string& name) { BuildScene(name); });
}

ReadContext ContentLoader::Context(FileBuild& fb, const EntryPathPtr& entry, std::string where) {
  ReadContext cx;
  cx.file = fb.file;
  cx.entry = entry;
  cx.where = std::move(where);
  cx.deferred = &fb.deferred;
  cx.resolve = [this, &fb](const std::string& path, const ReadContext& at) { return Resolve(path, at, fb); };
  return cx;
}

// Finds the object a content path means: '@bat' is the prototype of template bat, and
// 'Hud/Score/Text' is the child Score/Text below the file's top object Hud. Top objects may share
// a name; the first that leads to a match wins, so a Hud without that child is passed over.
GameObject* ContentLoader::Resolve(const std::string& path, const ReadContext& at, const FileBuild& fb) {
  if (!path.empty() && path[0] == '@') {
    try {
      return Template(path.substr(1));
    } catch (const ContentError& e) {
      at.Fail(std::string("template '") + path.substr(1) + "' could not be loaded: " + e.what());
    }
  }
  const std::size_t slash = path.find('/');
  const std::string top = path.substr(0, slash);
  for (GameObject* go : fb.tops) {
    if (go->name != top) continue;
    if (slash == std::string::npos) return go;
    if (Transform* t = go->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  at.Fail("no object at path '" + path + "'");
}

// Touches only what the entry mentions. On a fresh object the rest keeps its defaults, on a
// template copy it keeps the prototype's values.
void ContentLoader::ReadCommon(GameObject& go, const Json& entry, FileBuild& fb, const EntryPathPtr& at) {
  ReadContext cx = Context(fb, at);
  if (auto it = entry.find("name"); it != entry.end()) {
    ReadContext sub = cx.Sub("name");
    ReadValue(*it, go.name, sub);
  }
  if (auto it = entry.find("tag"); it != entry.end()) {
    ReadContext sub = cx.Sub("tag");
    ReadValue(*it, go.tag, sub);
  }
  if (auto it = entry.find("layer"); it != entry.end()) {
    ReadContext sub = cx.Sub("layer");
    if (it->is_number_integer()) {
      go.layer = field_detail::ReadWholeNumber<int>(*it, sub);
      if (go.layer < 0 || go.layer > 31) sub.Fail("expected a layer number in 0..31");
    } else if (it->is_string()) {
      const std::string name = it->get<std::string>();
      const int layer = layerByName ? layerByName(name) : (name == "Default" ? 0 : -1);
      if (layer < 0) sub.Fail("unknown layer '" + name + "'");
      go.layer = layer;
    } else {
      sub.Fail("expected a layer name or number");
    }
  }
  if (auto it = entry.find("active"); it != entry.end()) {
    ReadContext sub = cx.Sub("active");
    bool active = true;
    ReadValue(*it, active, sub);
    go.SetActive(active);
  }
  Transform& t = go.transform();
  if (auto it = entry.find("position"); it != entry.end()) {
    ReadContext sub = cx.Sub("position");
    Vector3 v;
    ReadValue(*it, v, sub);
    t.SetLocalPosition(v);
  }
  if (auto it = entry.find("rotation"); it != entry.end()) {
    ReadContext sub = cx.Sub("rotation");
    Quaternion q;
    ReadValue(*it, q, sub);
    t.SetLocalRotation(q);
  }
  if (auto it = entry.find("scale"); it != entry.end()) {
    ReadContext sub = cx.Sub("scale");
    Vector3 v;
    ReadValue(*it, v, sub);
    t.SetLocalScale(v);
  }
}

// Builds one entry and, by recursion, its children. With a parent, the object goes into the
// parent's scene whatever scene says; without one it becomes a top object that paths can start
// from.
GameObject* ContentLoader::CreateObject(const Json& entry, Transform* parent, Scene* scene, FileBuild& fb,
                                        const EntryPathPtr& at) {
  ReadContext cx = Context(fb, at);
  if (at->depth > kMaxObjectNesting) cx.Fail("objects nest more than " + std::to_string(kMaxObjectNesting) + " deep");
  if (!entry.is_object()) cx.Fail("expected an object entry, found " + field_detail::KindOf(entry));
  static const std::set<std::string, std::less<>> kKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                          "scale", "transform", "components", "children",
                                                          "template", "set"};
  // Unknown keys are refused rather than skipped, so a misspelt 'postion' is reported instead of
  // quietly leaving the object where it is.
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (!kKeys.count(it.key())) cx.Sub(it.key()).Fail("unknown key of an object entry");
  }
  Runtime& rt = Runtime::Current();
  GameObject* go = nullptr;

  if (auto tmpl = entry.find("template"); tmpl != entry.end()) {
    if (!tmpl->is_string()) cx.Sub("template").Fail("expected a template name");
    GameObject* proto = nullptr;
    try {
      proto = Template(tmpl->get<std::string>());
    } catch (const ContentError& e) {
      cx.Sub("template").Fail(e.what());
    }
    CopyContext copy;
    go = InstantiateCopy(*proto, parent, nullptr, nullptr, copy, scene);
    // The copy arrives named 'Bat(Clone)'. The prototype's name is put back first, so an entry
    // without a name keeps it and an entry with one can still replace it.
    go->name = proto->name;
    ReadCommon(*go, entry, fb, at);
    ApplyTemplateOverrides(*go, entry, fb, at);
  } else {
    if (!entry.contains("name")) cx.Fail("an object entry needs a \"name\"");
    go = rt.NewObject("", std::make_unique<Transform>(), parent ? parent->gameObject().scene() : scene);
    if (parent) go->transform().SetParent(parent, false);
    if (auto tr = entry.find("transform"); tr != entry.end()) {
      ReadContext sub = cx;
      sub.where += " > transform";
      if (!tr->is_object() || !tr->contains("type") || !(*tr)["type"].is_string()) sub.Fail("expected { \"type\": ... }");
      const std::string typeName = (*tr)["type"].get<std::string>();
      const ComponentType* type = TypeRegistry::Find(typeName);
      if (!type || !type->isTransform) sub.Fail("unknown transform type '" + typeName + "'");
      // The object already has a plain Transform, so just the derived types need a swap. It comes
      // before the reads so that the fields, and then position, rotation and scale, land on the
      // transform that stays.
      if (typeName != "Transform") {
        auto made = type->make();
        go->transform().ReplaceWith(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
      }
      type->read(go->transform(), *tr, sub, {"type"});
    }
    ReadCommon(*go, entry, fb, at);
    if (auto comps = entry.find("components"); comps != entry.end()) {
      if (!comps->is_array()) cx.Sub("components").Fail("expected a list of components");
      for (std::size_t i = 0; i < comps->size(); ++i) {
        const Json& c = (*comps)[i];
        ReadContext sub = cx.Sub("components[" + std::to_string(i) + "]");
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) sub.Fail("expected { \"type\": ... }");
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Find(typeName);
        if (!type || type->isTransform) sub.Fail("unknown component type '" + typeName + "'");
        sub.where = cx.where + " > " + typeName;
        Component* comp = go->Attach(type->make(), type->hooks, &type->name);
        if (auto en = c.find("enabled"); en != c.end()) {
          bool enabled = true;
          ReadContext esub = sub.Sub("enabled");
          ReadValue(*en, enabled, esub);
          comp->SetEnabled(enabled);
        }
        type->read(*comp, c, sub, {"type", "enabled"});
      }
    }
  }
  if (!parent) fb.tops.push_back(go);
  // Children listed in the entry are added to those a template copy already has.
  if (auto kids = entry.find("children"); kids != entry.end()) {
    if (!kids->is_array()) cx.Sub("children").Fail("expected a list of entries");
    for (std::size_t i = 0; i < kids->size(); ++i) {
      CreateObject((*kids)[i], &go->transform(), scene, fb, EntryPath::Below(at, EntryLabel((*kids)[i], i, "children")));
    }
  }
  return go;
}

// Changes fields on the finished copy, not on the prototype. A key 'Body/Arm:Sprite' is split at
// its last colon into the child path Body/Arm and the type Sprite; a bare 'Sprite' means the
// object itself.
void ContentLoader::ApplyTemplateOverrides(GameObject& go, const Json& entry, FileBuild& fb, const EntryPathPtr& at) {
  auto set = entry.find("set");
  if (set == entry.end()) return;
  ReadContext cx = Context(fb, at, " > set");
  if (!set->is_object()) cx.Fail("expected { \"Type\" or \"child/path:Type\": { fields } }");
  for (auto it = set->begin(); it != set->end(); ++it) {
    const std::string key = it.key();
    ReadContext sub = cx.Sub(key);
    const std::size_t colon = key.rfind(':');
    const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
    const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
    Transform* target = path.empty() ? &go.transform() : go.transform().Find(path);
    if (!target) sub.Fail("no child at path '" + path + "'");
    const ComponentType* type = TypeRegistry::Find(typeName);
    if (!type) sub.Fail("unknown component type '" + typeName + "'");
    Component* comp = nullptr;
    for (const auto& c : target->gameObject().components()) {
      // The type must match exactly, so a derived component is not found under its base's name; of
      // several equal ones the first is changed.
      if (const Component& each = *c; std::type_index(typeid(each)) == type->type) {
        comp = c.get();
        break;
      }
    }
    if (!comp) sub.Fail("the object has no " + typeName);
    type->read(*comp, it.value(), sub, {});
  }
}

// Returns the shared prototype, building it on first use, or again if the cached one has been
// destroyed.
GameObject* ContentLoader::Template(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) {
    if (GameObject* go = it->second.Get()) return go;
  }
  const fs::path file = root_ / "templates" / (name + ".json");
  // A template enters the cache only after its tree is built, so a request for it in the meantime
  // means it contains itself, directly or through another template. Without this check the
  // recursion would not end.
  if (loadingTemplates_.count(name)) throw ContentError(file.string(), "", "the template contains an instance of itself");
  const Json entry = Assets::ReadJson(file);
  FileBuild fb;
  fb.file = file.string();
  Runtime& rt = Runtime::Current();
  loadingTemplates_.insert(name);
  GameObject* go = nullptr;
  try {
    const std::string label = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                  ? entry["name"].get<std::string>()
                                  : name;
    go = CreateObject(entry, nullptr, &rt.prototypeScene(), fb, EntryPath::Below(nullptr, "'" + label + "'"));
  } catch (...) {
    loadingTemplates_.erase(name);
    throw;
  }
  loadingTemplates_.erase(name);
  // Cached before the deferred steps run, so that templates may refer to each other: if A names @B
  // and B names @A, B finds A here. Containing each other is still refused by the check above.
  templates_[name] = Ref<GameObject>(go);
  try {
    fb.RunDeferred();
  } catch (...) {
    templates_.erase(name);
    Destroy(go);
    throw;
  }
  return go;
}

// Top objects come back in file order. All entries are created before the deferred paths are
// resolved, so an object can refer to one further down the file.
std::vector<GameObject*> ContentLoader::BuildScene(const std::string& name, Scene* scene) {
  Runtime& rt = Runtime::Current();
  if (!scene) scene = &rt.activeScene();
  const fs::path file = root_ / "scenes" / (name + ".json");
  const Json doc = Assets::ReadJson(file);
  FileBuild fb;
  fb.file = file.string();
  ReadContext cx = Context(fb, nullptr);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) cx.Fail("expected { \"objects\": [...] }");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "objects") cx.Sub(it.key()).Fail("unknown key of a scene");
  }
  const Json& objects = doc["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    CreateObject(objects[i], nullptr, scene, fb, EntryPath::Below(nullptr, EntryLabel(objects[i], i, "objects")));
  }
  fb.RunDeferred();
  return fb.tops;
}

void ContentLoader::ValidateAll() {
  Runtime& rt = Runtime::Current();
  for (const auto& name : SceneManager::buildList()) {
    // Built among the prototypes, where nothing runs, then thrown away (the templates it loaded stay).
    for (GameObject* top : BuildScene(name, &rt.prototypeScene())) Destroy(top);
  }
  const fs::path dir = root_ / "templates";
  if (!fs::is_directory(dir)) return;
  // This also loads templates that no scene uses. The path below the folder is the name, so
  // enemies/bat.json becomes enemies/bat. The first fault ends the check with its exception.
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    std::string name = fs::relative(e.path(), dir).replace_extension().generic_string();
    Template(name);
  }
}

// ---------------------------------------------------------------------------------------------------------

namespace {
// A component and its copy whose fields are still to be copied, kept until the whole tree exists.
struct Pair {
  const Component* src;
  Component* dst;
  const ComponentType* type;
};

// Creates the new tree without its component fields: parents, flags and local placement are set,
// cx.map leads from originals to copies, and pairs collects what still has fields to copy. Only
// the top object gets '(Clone)' in its name.
GameObject* CloneTree(const GameObject& src, Transform* parent, Scene* scene, CopyContext& cx,
                      std::vector<Pair>& pairs, bool root) {
  Runtime& rt = Runtime::Current();
  GameObject* go = rt.NewObject(root ? src.name + "(Clone)" : src.name, std::make_unique<Transform>(),
                                parent ? parent->gameObject().scene() : scene);
  const Transform& st = src.transform();
  const ComponentType* transformType = TypeRegistry::Of(st);
  // A plain Transform needs no pair, as its position, rotation and scale are copied by hand below.
  // A derived one is swapped in before the map and pairs take its address, so that both point at
  // the transform that stays.
  if (transformType && typeid(st) != typeid(Transform)) {
    auto made = transformType->make();
    go->transform().ReplaceWith(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
    pairs.push_back({&st, &go->transform(), transformType});
  }
  if (parent) go->transform().SetParent(parent, false);
  go->tag = src.tag;
  go->layer = src.layer;
  go->SetActive(src.activeSelf());
  go->transform().SetLocalPosition(st.localPosition());
  go->transform().SetLocalRotation(st.localRotation());
  go->transform().SetLocalScale(st.localScale());
  cx.map[&src] = go;
  cx.map[&st] = &go->transform();
  const auto& comps = src.components();
  // Index 0 is the transform, which has been dealt with above.
  for (std::size_t i = 1; i < comps.size(); ++i) {
    const Component& c = *comps[i];
    if (c.IsDestroyPending()) continue;
    const ComponentType* type = TypeRegistry::Of(c);
    if (!type) {
      Log::Error("'{}' on '{}' was not copied: its type is not registered", DemangledTypeName(typeid(c)), src.name);
      continue;
    }
    Component* d = go->Attach(type->make(), type->hooks, &type->name);
    d->SetEnabled(c.enabled());
    cx.map[&c] = d;
    pairs.push_back({&c, d, type});
  }
  for (const Transform* child : st.children()) {
    CloneTree(child->gameObject(), &go->transform(), scene, cx, pairs, false);
  }
  return go;
}
}  // namespace

// Copies a whole tree. A parent decides the scene; otherwise it is the given scene, or the active
// one if that is null. The caller's cx is left holding the map from originals to copies.
GameObject* InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, CopyContext& cx, Scene* scene) {
  Runtime& rt = Runtime::Current();
  GameObject* copy = nullptr;
  rt.Batch([&] {
    std::vector<Pair> pairs;
    copy = CloneTree(original, parent, scene ? scene : &rt.activeScene(), cx, pairs, true);
    // Fields are copied only now, with the map complete, so a reference to something inside the
    // original tree can be turned into one to its copy, even to a child created later.
    for (const Pair& p : pairs) p.type->copy(*p.src, *p.dst, cx);
    // Set last, so these replace the placement taken from the original; with null, the copy keeps
    // the original's local values under its new parent.
    if (position) copy->transform().SetPosition(*position);
    if (rotation) copy->transform().SetRotation(*rotation);
  });
  return copy;
}
