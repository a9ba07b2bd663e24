/*
 * Scrolls by changing the content's anchored position. Dragging, coasting and
 * SetNormalizedPosition all end in MoveContentTo, which holds the disabled axes, clamps the move
 * and raises the event. The drag handlers work from the start points stored in OnBeginDrag, while
 * LateUpdate measures the velocity during a drag and spends it afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

RectTransform* ScrollRect::view() const { return viewport ? viewport.Get() : rectTransform(); }

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  RectTransform* v = view();
  if (!c || !v) return Rect();
  const auto corners = c->worldCorners();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& w : corners) {
    const Vector3 p = v->InverseTransformPoint(w);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const Rect vr = v->rect();
  const Vector2 pivot = c->pivot();
  // Content narrower than the viewport is widened to match, split by the pivot. With a viewport of
  // 300, content of 100 and pivot 0, all 200 go to the right, so clamping lines up the left edges.
  if (const float excess = vr.width - (x1 - x0); excess > 0) {
    x0 -= excess * pivot.x;
    x1 += excess * (1 - pivot.x);
  }
  if (const float excess = vr.height - (y1 - y0); excess > 0) {
    y0 -= excess * pivot.y;
    y1 += excess * (1 - pivot.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Returns the correction to add to a proposed move, not the move itself. With the viewport at
// 0..100, content at -50..150 and a delta of 70, the left edge would land at 20; the correction is
// -20, so the content moves by 50 and leaves no gap.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !view()) return offset;
  const Rect b = ContentBounds();
  const Rect vr = view()->rect();
  if (horizontal) {
    const float minOffset = vr.xMin() - (b.xMin() + delta.x);
    const float maxOffset = vr.xMax() - (b.xMax() + delta.x);
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = vr.yMin() - (b.yMin() + delta.y);
    const float maxOffset = vr.yMax() - (b.yMax() + delta.y);
    if (minOffset < -0.001f) offset.y = minOffset;
    else if (maxOffset > 0.001f) offset.y = maxOffset;
  }
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  const Vector2 offset = ClampOffset(anchored - now);
  anchored += offset;
  // A move that is clamped away completely raises no event.
  if (anchored.x == now.x && anchored.y == now.y) return;
  c->SetAnchoredPosition(anchored);
  const Vector2 p = normalizedPosition();
  onValueChanged.RaiseGuarded("ScrollRect", this, p);
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 out;
  RectTransform* v = view();
  if (!v || !content) return out;
  const Rect b = ContentBounds();
  const Rect vr = v->rect();
  const float hiddenX = b.width - vr.width, hiddenY = b.height - vr.height;
  // With 200 units hidden and the content's left edge 50 left of the viewport's, the result is
  // 0.25. An axis with nothing hidden reports 0, which also avoids dividing by zero.
  out.x = hiddenX > 0.001f ? (vr.xMin() - b.xMin()) / hiddenX : 0.0f;
  out.y = hiddenY > 0.001f ? (vr.yMin() - b.yMin()) / hiddenY : 0.0f;
  return out;
}

// The inverse of normalizedPosition: finds where the content's lower-left corner belongs and moves
// by the difference. An axis set to not scroll still stays put, because MoveContentTo holds it.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* v = view();
  RectTransform* c = content.Get();
  if (!v || !c) return;
  const Rect b = ContentBounds();
  const Rect vr = v->rect();
  Vector2 delta;
  if (const float hidden = b.width - vr.width; hidden > 0) delta.x = (vr.xMin() - Mathf::Clamp01(p.x) * hidden) - b.xMin();
  if (const float hidden = b.height - vr.height; hidden > 0) delta.y = (vr.yMin() - Mathf::Clamp01(p.y) * hidden) - b.yMin();
  MoveContentTo(c->anchoredPosition() + delta);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vector2(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = view();
  if (!v || !content) return;
  dragging_ = true;
  // From the press, not from where the drag threshold was crossed: the content stays under the finger.
  pointerStart_ = v->ScreenToLocal(e.pressPosition);
  contentStart_ = content->anchoredPosition();
  // Gives LateUpdate a fresh starting point, so the first velocity sample does not include
  // movement since an earlier drag.
  lastDragPosition_ = contentStart_;
  velocity = Vector2();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = view();
  if (!dragging_ || !v || !content) return;
  // Measured from the press each time rather than added up per event. A pointer that went 30 units
  // past the limit must come back 30 before the content moves again.
  const Vector2 delta = v->ScreenToLocal(e.position) - pointerStart_;
  MoveContentTo(contentStart_ + delta);
}

// The velocity is left alone, so LateUpdate carries on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = Vector2();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  const float dt = Time::unscaledDeltaTime();
  if (!c || dt <= 0) return;
  if (dragging_) {
    if (inertia) {
      const Vector2 now = c->anchoredPosition();
      const Vector2 v = (now - lastDragPosition_) / dt;
      // Blends a share of dt * 10 per frame, 20% at 0.02 s. Holding still before the release feeds
      // in zeros, so the content does not fly off.
      velocity = Vector2::Lerp(velocity, v, dt * 10);
      lastDragPosition_ = now;
    }
    return;
  }
  if (!inertia || velocity.sqrMagnitude() < 1) {
    velocity = Vector2();
    return;
  }
  // The power makes the slowdown independent of the frame rate: at 0.135, two frames of 0.5 s each
  // keep about 0.367, together 0.135.
  velocity *= std::pow(decelerationRate, dt);
  const Vector2 before = c->anchoredPosition();
  MoveContentTo(before + velocity * dt);
  const Vector2 after = c->anchoredPosition();
  // Stop on an edge rather than pushing into it.
  if (std::fabs(after.x - before.x) < 1e-4f) velocity.x = 0;
  // Each axis stops by itself, so content that has reached a side edge can go on coasting
  // vertically.
  if (std::fabs(after.y - before.y) < 1e-4f) velocity.y = 0;
}
