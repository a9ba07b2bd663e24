/*
 * Builds objects around their transform and attaches components to them, handing activation
 * changes and newly attached components to the runtime.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"

GameObject::GameObject(std::string n, std::unique_ptr<Transform> transform) : name(std::move(n)) {
  AttachTransform(std::move(transform));
}

// Pops from the back, so the latest component goes first and the transform, inserted at the front,
// outlives the rest.
GameObject::~GameObject() {
  while (!components_.empty()) components_.pop_back();
}

void GameObject::AttachTransform(std::unique_ptr<Transform> t) {
  transform_ = t.get();
  t->gameObject_ = this;
  // The transform does not pass through Attach, so its object pointer and awake flag are set here.
  t->awoken_ = true;
  components_.insert(components_.begin(), std::move(t));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Runtime& rt = Runtime::Current();
  Scene* scene = parent ? parent->gameObject().scene() : nullptr;
  GameObject* go = rt.NewObject(std::move(name), std::make_unique<Transform>(), scene);
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

Scene* GameObject::scene() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  // Only a root's rootScene_ is set, hence the climb above.
  return t->gameObject().rootScene_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (Runtime::Exists()) Runtime::Current().RefreshActive(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks, const std::string* typeName) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->hooks_ = hooks;
  c->typeName_ = typeName;
  components_.push_back(std::move(component));
  // Comes last, once the object owns the component and its fields are set.
  Runtime::Current().OnAttached(*c);
  return c;
}
