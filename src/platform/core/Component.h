#pragma once
// Base of every behaviour attached to a game object.
//
// Hooks are found at compile time when a component is added: a component type that does not declare
// `Update` (say) is never put on the update list. Hook overrides must therefore be public.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

#include "platform/core/Operations.h"

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled, on an object active in the hierarchy, and its OnEnable has run.
  bool isActiveAndEnabled() const { return live_; }
  /// Destroy was asked for this component or its object; it takes effect at the end of the frame.
  bool IsDestroyPending() const;

  // Hooks. Overrides must be public so that the runtime can find them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnCollisionExit(Collision&) {}
  virtual void OnApplicationQuit() {}

  // Resumable routines owned by this component; they die when its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string name, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // Delayed calls by name, in scaled time. They survive deactivation and end with destruction.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Named operations, called by animation events, buttons and pointer relays bound in content. A type
  // declares its operations in its field table (`f.Bind("doneOut", &Screen::doneOut)`), so content that
  // names an operation its target lacks is caught while loading.
  /// Calls the operation of that name if this component's type has one; returns whether it had.
  bool CallOperation(std::string_view name, const OperationArg& arg = {});
  bool HasOperation(std::string_view name) const;

  // Shortcuts to the object's queries.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// The type name this component was registered under (empty when it was never registered).
  const std::string& typeName() const;

  enum Hook : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kStart = 8 };
  template <class T> static constexpr unsigned HookMaskOf();

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  const std::string* typeName_ = nullptr;
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool destroyPending_ = false;
  int listIndex_[3] = {-1, -1, -1};
  int routineCount_ = 0;
  int invokeCount_ = 0;
};

template <class T>
constexpr unsigned Component::HookMaskOf() {
  static_assert(std::is_base_of_v<Component, T>);
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kStart;
  return m;
}

/// Asks for the destruction of an object (with its children) or a component at the end of the frame, or
/// after `delay` seconds of scaled time. Asking twice is harmless.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void Destroy(const Ref<GameObject>& object, float delay = 0);
template <class T>
  requires std::is_base_of_v<Component, T>
void Destroy(const Ref<T>& component, float delay = 0) {
  Destroy(static_cast<Component*>(component.Get()), delay);
}
/// Keeps a root object (and its children) across scene changes.
void DontDestroyOnLoad(GameObject* object);
