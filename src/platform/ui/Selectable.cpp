/*
 * Derives a widget's colour state from its interactable flag, the canvas groups above it and two
 * pointer counters, and writes the matching tint to a graphic. The pointer handlers only count;
 * the tint follows when ApplyTransition is next called.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at the widget's own object. The nearest active group that forbids interaction
  // decides, unless one below it ignores its parents and ends the walk first.
  for (Transform* t = &transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

Selectable::State Selectable::currentState() const {
  if (!interactable) return State::Disabled;
  return StateFor(IsInteractable());
}

Selectable::State Selectable::StateFor(bool groupsAllow) const {
  if (!interactable || !groupsAllow) return State::Disabled;
  // A press needs a pointer down and one inside, so sliding off the widget while holding drops
  // Pressed and sliding back restores it.
  if (pointersDown_ > 0 && pointersInside_ > 0) return State::Pressed;
  if (pointersInside_ > 0) return State::Highlighted;
  return State::Normal;
}

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.Get() : gameObject().GetComponent<Graphic>(); }

void Selectable::ApplyTransition() { ApplyTransition(gameObject().GetComponent<Graphic>(), IsInteractable()); }

void Selectable::ApplyTransition(Graphic* graphicOnObject, bool groupsAllow) {
  Graphic* g = targetGraphic ? targetGraphic.Get() : graphicOnObject;
  if (!g || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  switch (StateFor(groupsAllow)) {
    case State::Normal: break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
  }
  g->stateTint = c * colors.colorMultiplier;
}

void Selectable::OnDisable() {
  // Later up or exit events find zero and are ignored by the checks in their handlers, so the
  // counters cannot go negative.
  pointersDown_ = pointersInside_ = 0;
  if (Graphic* g = target(); g && transition == Transition::ColorTint) g->stateTint = Color::white();
}

void Selectable::OnPointerDown(PointerEventData&) { ++pointersDown_; }
void Selectable::OnPointerUp(PointerEventData&) {
  if (pointersDown_ > 0) --pointersDown_;
}
void Selectable::OnPointerEnter(PointerEventData&) { ++pointersInside_; }
void Selectable::OnPointerExit(PointerEventData&) {
  if (pointersInside_ > 0) --pointersInside_;
}
