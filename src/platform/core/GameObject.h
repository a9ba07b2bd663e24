/*
 * Represents one node of the scene tree as the owner of a list of components, one of which is the
 * transform that links it to its parent and children. Component lookups match by dynamic_cast, so
 * T may be a base class; they scan that list and then follow the transform's links down or up.
 * Downward searches skip inactive subtrees unless told otherwise. Pointers handed out are
 * borrowed: the object keeps ownership of its components.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Scene;

/// A node of a scene: name, tag, layer, active flag, its transform and its components.
class GameObject final : public Object {
 public:
  /// A new active object at the root of the active scene (or under `parent`), with a plain transform.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// A new object whose transform is of the given kind (a UI rect transform, say).
  template <class TransformT> static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  /// A template prototype: it lives outside every scene and never runs hooks.
  bool isPrototype() const { return prototype_; }
  bool IsDestroyPending() const { return destroyPending_; }
  Scene* scene() const;

  template <class T> T* AddComponent();

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Adds a constructed component; `hooks` says which hooks it declares (Component::HookMaskOf).
  Component* Attach(std::unique_ptr<Component> component, unsigned hooks, const std::string* typeName = nullptr);

 private:
  friend class Runtime;
  friend class Transform;
  // Private, so objects come from Create or from a friend, not from direct construction.
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  void AttachTransform(std::unique_ptr<Transform> t);

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  // Borrowed: the transform itself is owned by components_.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // Starts false even though activeSelf_ starts true. Downward searches test this flag, so by
  // default they find nothing in an object until it is set.
  bool activeInHierarchy_ = false;
  bool prototype_ = false;
  bool destroyPending_ = false;
  bool held_ = false;   // built inside a batch, not yet enabled
  bool dying_ = false;  // being destroyed: counts as inactive
  Scene* rootScene_ = nullptr;  // set on roots only
  std::size_t registryIndex_ = 0;
};

// ---- templates ----

template <class TransformT>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  // Created without a parent, so the transform is exchanged before SetParent links the object into
  // a tree.
  GameObject* go = Create(std::move(name), nullptr);
  go->transform().ReplaceWith(std::make_unique<TransformT>());
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
  // The hook mask is computed from T at compile time: a T that declares Update and Start gets 1 |
  // 8 = 9.
  return static_cast<T*>(Attach(std::make_unique<T>(), Component::HookMaskOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  // The first pass skips components awaiting destruction, so a replacement added in the same frame
  // is found ahead of the old one.
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
  }
  // The second pass accepts them: when the sole match is pending, it is returned rather than null.
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  // Components awaiting destruction are included here.
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  // An inactive object ends the search for its whole subtree.
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Children follow the object's own components, so the output is in parent-first order.
  for (int i = 0; i < transform_->childCount(); ++i) {
    transform_->GetChild(i)->gameObject().CollectInChildren(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Applies to the starting object too: called on an inactive one without includeInactive, the
  // search returns null at once.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  // Depth first: a match deep under the first child wins over one on the second child itself.
  for (int i = 0; i < transform_->childCount(); ++i) {
    if (T* t = transform_->GetChild(i)->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object and ignores active flags on the way up to the root.
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (T* c = t->gameObject().template GetComponent<T>()) return c;
  }
  return nullptr;
}

// Defined here because these bodies need the complete GameObject, which Component.h only declares.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
