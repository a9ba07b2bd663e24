/*
 * Holds a value within a range, shows it through the anchors of the fill and handle, and reads it
 * back from pointer positions. Value changes pass through Set, which clamps, rounds, updates the
 * visuals and then notifies. Pointer input is converted to a 0..1 position first.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UiImage.h"

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Needed even when Set returns early: with value 5 in 0..10, raising the minimum to 4 keeps the
  // value but moves its position from 0.5 to about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(v)); }

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  // The limits may be given in reverse order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  float clamped = Mathf::Clamp(v, lo, hi);
  if (whole_) clamped = Mathf::Round(clamped);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (!notify) return;
  Ref<Slider> self(this);
  OperationArg arg;
  arg.floatValue = value_;
  arg.intValue = Mathf::RoundToInt(value_);
  CallBindings(onValueChangedBindings, arg, "Slider", this);
  const float now = value_;
  // The reference is tested after the bound operations have run, so listeners are skipped if one
  // of them destroyed the slider.
  if (self) onValueChanged.RaiseGuarded("Slider", this, now);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float nv = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 amin(0, 0), amax(1, 1);
    auto* image = fill->gameObject().GetComponent<UiImage>();
    // A filled image keeps the full rectangle and is cut by its fill amount. Otherwise the anchors
    // do it: at 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
    if (image && image->type == UiImage::Type::Filled) {
      image->SetFillAmount(nv);
    } else if (reversed()) {
      (a == 0 ? amin.x : amin.y) = 1 - nv;
    } else {
      (a == 0 ? amax.x : amax.y) = nv;
    }
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 amin(0, 0), amax(1, 1);
    const float at = reversed() ? 1 - nv : nv;
    (a == 0 ? amin.x : amin.y) = at;
    (a == 0 ? amax.x : amax.y) = at;
    handle->SetAnchors(amin, amax);
  }
}

// The handle's anchors are fractions of its parent's rectangle, so pointer positions must be
// measured in that same rectangle.
RectTransform* Slider::clickRect() const {
  if (RectTransform* h = handleRect.Get(); h && h->parentRect()) return h->parentRect();
  if (RectTransform* f = fillRect.Get(); f && f->parentRect()) return f->parentRect();
  return nullptr;
}

void Slider::UpdateFromPointer(Vector2 screenPosition) {
  RectTransform* area = clickRect();
  if (!area) return;
  const Rect r = area->rect();
  const Vector2 local = area->ScreenToLocal(screenPosition) - grabOffset_;
  float t = axis() == 0 ? Mathf::InverseLerp(r.xMin(), r.xMax(), local.x) : Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
  // In an area from -100 to 100, a pointer at 50 gives 0.75, or 0.25 when reversed.
  if (reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // Counted before the interactable check, so that the matching release stays balanced.
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  grabOffset_ = Vector2();
  RectTransform* handle = handleRect.Get();
  if (handle && handle->ContainsScreenPoint(e.position)) {
    // Grabbing the handle keeps it under the finger rather than centring it there.
    RectTransform* area = clickRect();
    if (area) {
      const Vector3 centre = handle->TransformPoint(Vector3(handle->rect().center()));
      // Pressing 8 units right of the handle's centre stores 8, which UpdateFromPointer subtracts
      // on each drag. The press itself leaves the value alone.
      grabOffset_ = area->ScreenToLocal(e.position) - area->ScreenToLocal({centre.x, centre.y});
    }
    return;
  }
  UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  UpdateFromPointer(e.position);
}
