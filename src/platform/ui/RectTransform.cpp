/*
 * Turns anchors, pivot, size delta and anchored position into a local position and a cached
 * rectangle. The setters first call Sync, which takes in a local position written from outside,
 * then change their field and call Recalculate or, for a plain move, WritePosition. Recalculate
 * reads the parent's rectangle and passes a changed rectangle on to the children, so rect() can
 * return the cached one.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {
Rect ParentRectOf(const Transform& t) {
  if (const RectTransform* p = RectTransform::Of(t.parent())) return p->rect();
  return Rect();
}
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void RectTransform::EnsureInit() const {
  if (!initialized_) const_cast<RectTransform*>(this)->Init();
}

void RectTransform::Init() {
  // A fresh element counts its local position as its anchored position: placed at its anchors.
  initialized_ = true;
  // The flag is already set at this point because Recalculate reaches EnsureInit through Sync and
  // would otherwise start Init again.
  const Vector3 lp = localPosition();
  written_ = {lp.x, lp.y};
  anchoredPosition_ = written_;
  anchorRef_ = Vector2();
  rect_ = Rect(-1, -1, -1, -1);  // forces the children to follow
  Recalculate();
}

// A local x or y that differs from written_ came from outside. With a reference of 50 and an
// anchored x of 10, written_ is 60; a tween that writes 75 makes the anchored x 25.
void RectTransform::Sync() const {
  EnsureInit();
  const Vector3 lp = localPosition();
  if (lp.x != written_.x || lp.y != written_.y) {
    written_ = {lp.x, lp.y};
    anchoredPosition_ = written_ - anchorRef_;
  }
}

// The pivot picks a point between the two anchors. Anchors 0 and 1 on a parent spanning -100 to
// 100 with pivot 0.5 give 0; with both anchors at 1 the result is 100 for any pivot.
Vector2 RectTransform::ReferenceFor(const Rect& pr) const {
  const Vector2 aMin = pr.min() + Vector2::Scale(pr.size(), anchorMin_);
  const Vector2 aMax = pr.min() + Vector2::Scale(pr.size(), anchorMax_);
  return aMin + Vector2::Scale(aMax - aMin, pivot_);
}

void RectTransform::WritePosition() {
  const Vector2 target = anchorRef_ + anchoredPosition_;
  // Recorded even when no write follows, so that Sync does not mistake this move for an outside
  // one.
  written_ = target;
  const Vector3 lp = localPosition();
  if (lp.x != target.x || lp.y != target.y) SetLocalPosition({target.x, target.y, lp.z});
}

void RectTransform::Recalculate() {
  // Must come before anchorRef_ changes, or an outside write would be measured from the new
  // reference.
  Sync();
  const Rect pr = ParentRectOf(*this);
  const Vector2 ref = ReferenceFor(pr);
  if (!Same(ref, anchorRef_)) {
    anchorRef_ = ref;
    WritePosition();
  }
  // A parent 200 wide, anchors 0.25 and 0.75 and a size delta of 10 give a width of 110.
  const Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  const Rect r(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
  // Children depend on this rectangle alone, so the walk down ends here when it is unchanged, even
  // if the element moved.
  if (r == rect_) return;
  rect_ = r;
  for (Transform* c : children()) {
    if (RectTransform* rc = Of(c); rc && rc->initialized_) rc->Recalculate();
  }
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  if (!initialized_) {
    Init();
    return;
  }
  if (worldPositionStays) {
    // The transform kept the world pose: the anchored position follows the new local position.
    const Vector3 lp = localPosition();
    // With the reference and written_ both brought up to date, Recalculate finds nothing to move
    // and only refreshes the rectangle.
    anchorRef_ = ReferenceFor(ParentRectOf(*this));
    written_ = {lp.x, lp.y};
    anchoredPosition_ = written_ - anchorRef_;
  } else {
    Sync();  // the local position is untouched, so this reads the anchored position under the old parent
  }
  Recalculate();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Recalculate();
}

void RectTransform::SetPivot(Vector2 v) {
  Sync();
  if (Same(v, pivot_)) return;
  pivot_ = v;
  Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  if (Same(v, sizeDelta_)) return;
  sizeDelta_ = v;
  Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  if (Same(v, anchoredPosition_)) return;
  anchoredPosition_ = v;
  WritePosition();
}

// Covers the parent exactly for any pivot, since the reference point and the rectangle's origin
// shift by the same share of the size.
void RectTransform::StretchToParent() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

Rect RectTransform::rect() const {
  EnsureInit();
  return rect_;
}

// Solves size = parent size * anchor span + size delta for the delta. For 130 wide in a parent 200
// wide with a span of 0.5, the delta is 30.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect pr = ParentRectOf(*this);
  const float parentSize = i == 0 ? pr.width : pr.height;
  const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  Vector2 sd = sizeDelta_;
  (i == 0 ? sd.x : sd.y) = size - parentSize * span;
  SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  const Rect r = rect();
  return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
          TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  const auto c = worldCorners();
  std::copy(c.begin(), c.end(), out);
}

Rect RectTransform::screenRect() const {
  if (rotation() == Quaternion::identity()) {
    const Rect r = rect();
    const Vector3 p = position();
    const Vector3 s = lossyScale();
    // A negative scale swaps the two edges, hence the min and max below.
    const float x0 = p.x + r.xMin() * s.x, x1 = p.x + r.xMax() * s.x;
    const float y0 = p.y + r.yMin() * s.y, y1 = p.y + r.yMax() * s.y;
    return Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  }
  const auto c = worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  const Vector3 local = InverseTransformPoint({screenPoint.x, screenPoint.y, position().z});
  return {local.x, local.y};
}

RectTransform* RectTransform::parentRect() const { return Of(parent()); }
