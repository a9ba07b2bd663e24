#pragma once
// Routes pointers to UI elements. Each pointer is routed on its own, so several touches work at once:
//   press    - pointer-down to the first handler at or above the topmost element under the pointer; that
//              object (or, without one, the click handler there) owns the press;
//   move     - once beyond the drag threshold: begin-drag, then drag notices, to the drag handler found
//              at the press; a drag that starts on something else than the pressed element releases the
//              press without a click (dragging a list started on one of its buttons);
//   release  - pointer-up to the pressed element wherever the pointer is now, a click when it is released
//              over that same element, end-drag to the dragged one;
//   enter and exit notices as the pointer moves over elements.
#include <deque>
#include <vector>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerSource.h"

class UiTree;

class EventSystem {
 public:
  explicit EventSystem(UiTree& tree) : tree_(tree) {}

  /// Pixels a pressed pointer must move before a drag begins.
  float pixelDragThreshold = 10;

  /// Forgets pointers released in the previous frame. Called before a frame's samples.
  void BeginFrame();
  /// Routes one sample now, against the UI as it is now.
  void Process(const PointerSample& sample);

  /// Whether the pointer is over an element that takes pointers (this frame, for one released now).
  bool IsPointerOverUIObject(int pointerId) const;
  /// The same, for the UI of the current runtime (false when it has none).
  static bool IsPointerOverUI(int pointerId = 0);
  /// What the event system knows of a pointer, or nullptr.
  const PointerEventData* pointer(int pointerId) const;

  // Dispatch helpers, also for game code that relays notices.
  /// The object at or above `go` with an enabled component implementing H, or nullptr.
  template <class H> static GameObject* GetEventHandler(GameObject* go);
  /// Calls `call(handler)` on every enabled component of `go` implementing H; returns whether any did.
  template <class H, class F> static bool Execute(GameObject* go, F&& call);

 private:
  struct PointerState {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // the element under the pointer and its ancestors
    bool known = false;
    bool pressed = false;
    bool overUI = false;
    bool released = false;  // dropped at the next BeginFrame
  };
  PointerState& StateFor(int id);
  void UpdateHover(PointerState& s, GameObject* hit);
  void Press(PointerState& s, GameObject* hit);
  void Drag(PointerState& s);
  void Release(PointerState& s, GameObject* hit, bool allowClick);

  UiTree& tree_;
  std::deque<PointerState> pointers_;  // a deque: references survive new pointers added by handlers
};

// ---- templates ----

#include "platform/core/Runtime.h"

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &t->gameObject();
    }
  }
  return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& call) {
  if (!go) return false;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : go->components()) {
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Runtime::Guarded("Pointer", c, [&] { call(*dynamic_cast<H*>(c)); });
  }
  return !handlers.empty();
}
