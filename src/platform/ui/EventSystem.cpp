/*
 * Turns each pointer sample into handler calls on the object under the pointer and its ancestors.
 * Process raycasts the refreshed tree, updates the pointer's PointerState and then, by phase, runs
 * UpdateHover, Press, Drag and Release, which share that state. Handlers run in the middle of
 * these steps and may alter the state, so it is fetched again by id between calls. A state
 * outlives its release until the next BeginFrame, which therefore has to come before the frame's
 * samples.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiSubsystem.h"
#include "platform/ui/UiTree.h"

EventSystem::PointerState& EventSystem::StateFor(int id) {
  for (PointerState& s : pointers_) {
    if (s.data.pointerId == id) return s;
  }
  pointers_.emplace_back();
  pointers_.back().data.pointerId = id;
  return pointers_.back();
}

// Erasing shifts the surviving states within the deque, so this must not run while a routing step
// still holds a reference to one.
void EventSystem::BeginFrame() {
  std::erase_if(pointers_, [](const PointerState& s) { return s.released; });
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  for (const PointerState& s : pointers_) {
    if (s.data.pointerId == pointerId) return &s.data;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUIObject(int pointerId) const {
  for (const PointerState& s : pointers_) {
    if (s.data.pointerId == pointerId) return s.overUI;
  }
  return false;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  if (!Runtime::Exists()) return false;
  auto* ui = Runtime::Current().FindSubsystem<UiSubsystem>();
  return ui && ui->eventSystem().IsPointerOverUIObject(pointerId);
}

void EventSystem::Process(const PointerSample& sample) {
  tree_.Refresh();
  Graphic* g = tree_.Raycast(sample.position);
  GameObject* hit = g ? &g->gameObject() : nullptr;

  PointerState& s = StateFor(sample.id);
  if (s.released) {  // a new touch with the id of one released earlier this frame
    s = PointerState{};
    s.data.pointerId = sample.id;
  }
  // The first sample of a pointer has no earlier position, so its delta is zero instead of the
  // distance from the origin.
  s.data.delta = s.known ? sample.position - s.data.position : Vector2();
  s.data.position = sample.position;
  s.data.pointerCurrentRaycast = hit;
  s.overUI = hit != nullptr;
  s.known = true;

  switch (sample.phase) {
    case PointerPhase::Hover:
      UpdateHover(s, hit);
      break;
    case PointerPhase::Began:
      // A second Began without an end closes the old press first: its target gets pointer-up but
      // no click.
      if (s.pressed) Release(s, hit, false);
      UpdateHover(s, hit);
      Press(s, hit);
      break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
      UpdateHover(s, hit);
      if (s.pressed && (s.data.delta.x != 0 || s.data.delta.y != 0)) Drag(s);
      break;
    case PointerPhase::Ended:
    case PointerPhase::Canceled: {
      // The final sample may carry movement of its own, which the drag target gets before
      // pointer-up and end-drag.
      if (s.pressed && (s.data.delta.x != 0 || s.data.delta.y != 0)) Drag(s);
      if (s.pressed) Release(s, hit, sample.phase == PointerPhase::Ended);
      // Empties the hovered chain with exit notices; overUI keeps the raycast result set above.
      UpdateHover(s, nullptr);
      // Keep it for the rest of the frame: code reading "over UI" for a tap that ends now sees it.
      PointerState& again = StateFor(sample.id);
      again.released = true;
      break;
    }
  }
}

void EventSystem::UpdateHover(PointerState& s, GameObject* hit) {
  // A null hit also matches a first entry whose object is gone, but ancestors left in the chain
  // are still owed exits, so a null hit returns early only when the chain is empty.
  if (hit == (s.hovered.empty() ? nullptr : s.hovered.front().Get()) && (hit || s.hovered.empty())) return;
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
  const std::vector<Ref<GameObject>> old = s.hovered;
  s.hovered = chain;
  const int id = s.data.pointerId;
  // Objects in both chains are skipped. Going from button A to button B inside panel P, the chains
  // are A, P and B, P: A gets an exit, B an enter and P nothing. Exits run from the child upwards,
  // enters from the root down.
  for (const Ref<GameObject>& o : old) {
    GameObject* go = o.Get();
    if (!go || std::any_of(chain.begin(), chain.end(), [go](const Ref<GameObject>& c) { return c.Get() == go; })) continue;
    Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(StateFor(id).data); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* go = it->Get();
    if (!go || std::any_of(old.begin(), old.end(), [go](const Ref<GameObject>& c) { return c.Get() == go; })) continue;
    Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(StateFor(id).data); });
  }
}

void EventSystem::Press(PointerState& s, GameObject* hit) {
  const int id = s.data.pointerId;
  PointerEventData& d = s.data;
  d.pressPosition = d.position;
  d.delta = Vector2();
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  d.rawPointerPress = hit;
  s.pressed = true;

  GameObject* pressed = GetEventHandler<IPointerDownHandler>(hit);
  // The handlers may add pointers (touching the list): reach the state through its id after each call.
  if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(StateFor(id).data); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  PointerState& st = StateFor(id);
  // Set after the down notice, so OnPointerDown does not yet see the new owner here.
  st.data.pointerPress = pressed;
  GameObject* drag = GetEventHandler<IDragHandler>(hit);
  st.data.pointerDrag = drag;
  if (drag) {
    // Sent before any drag and after useDragThreshold was reset to true, so a handler that clears
    // it affects this press only.
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(StateFor(id).data);
    });
  }
}

void EventSystem::Drag(PointerState& s) {
  const int id = s.data.pointerId;
  GameObject* drag = s.data.pointerDrag.Get();
  if (!drag) return;
  if (!s.data.dragging) {
    const float threshold = pixelDragThreshold;
    // Compares squares: with a threshold of 10, a move of (6, 7) gives 85 < 100 and waits, while
    // (6, 8) gives 100 and begins the drag.
    if (s.data.useDragThreshold && (s.data.position - s.data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(StateFor(id).data); });
    StateFor(id).data.dragging = true;
  }
  PointerEventData& d = StateFor(id).data;
  // Clearing pointerPress keeps later moves from repeating this. An object that owns both press
  // and drag keeps the press and can still be clicked on release.
  if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(StateFor(id).data); });
    PointerEventData& after = StateFor(id).data;
    after.eligibleForClick = false;
    after.pointerPress = nullptr;
    after.rawPointerPress = nullptr;
  }
  if (GameObject* target = StateFor(id).data.pointerDrag.Get()) {
    Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(StateFor(id).data); });
  }
}

void EventSystem::Release(PointerState& s, GameObject* hit, bool allowClick) {
  const int id = s.data.pointerId;
  GameObject* press = s.data.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(StateFor(id).data); });
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
  PointerEventData& d = StateFor(id).data;
  // The up handler may have cleared pointerPress or destroyed its object, so it is compared again
  // before the click.
  if (allowClick && press && d.pointerPress.Get() == press && press == clickHandler && d.eligibleForClick) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(StateFor(id).data); });
  }
  PointerEventData& d2 = StateFor(id).data;
  if (GameObject* drag = d2.pointerDrag.Get(); drag && d2.dragging) {
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(StateFor(id).data); });
  }
  // Cleared last, so the up, click and end-drag handlers can still read the press and drag
  // targets.
  PointerState& st = StateFor(id);
  st.data.pointerPress = nullptr;
  st.data.rawPointerPress = nullptr;
  st.data.pointerDrag = nullptr;
  st.data.dragging = false;
  st.data.eligibleForClick = false;
  st.pressed = false;
}
