#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors, a
// pivot, a size delta and an anchored position. Screen-space canvases put world units in screen pixels
// (origin bottom-left, y up), so world corners are screen positions.
//
// The anchored position is what an element keeps when its parent's rectangle changes; setting the local
// position directly (a tween, a game script) moves the anchored position with it.
#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class UiBehaviour;
template <class T> class Fields;

class RectTransform final : public Transform {
 public:
  /// `t` as a rect transform, or nullptr. Cheaper than a dynamic_cast in the per-frame passes.
  static RectTransform* Of(Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
  }
  static const RectTransform* Of(const Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
  }

  enum class Axis { Horizontal = 0, Vertical = 1 };

  static void Describe(Fields<RectTransform>& f);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  /// Stretches over the whole parent (anchors 0..1, no size delta, centred).
  void StretchToParent();

  /// The rectangle in this element's own space: the pivot is at the origin.
  Rect rect() const;
  /// Sets the size along one axis keeping the anchors (changes the size delta).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// Corners in world (screen) space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> worldCorners() const;
  void GetWorldCorners(Vector3 out[4]) const;
  /// The axis-aligned screen rectangle around the world corners.
  Rect screenRect() const;
  /// The screen point in this element's own space (the space of rect()).
  Vector2 ScreenToLocal(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const { return rect().Contains(ScreenToLocal(screenPoint)); }

  /// The parent's rect transform, if the parent is a UI element.
  RectTransform* parentRect() const;

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  friend class UiTree;
  /// Which components of the object are UI components, remembered by instance id between passes.
  struct UiSlot {
    std::uint64_t id = 0;
    UiBehaviour* ui = nullptr;
  };
  std::vector<UiSlot> uiSlots_;

  void EnsureInit() const;
  void Init();
  /// Adopts a local position written from outside (a tween, Transform::SetLocalPosition).
  void Sync() const;
  /// Recomputes the anchor reference and rectangle from the parent; keeps the anchored position.
  void Recalculate();
  void WritePosition();
  Vector2 ReferenceFor(const Rect& parent) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 anchorRef_;  // the point the anchored position is measured from, in the parent's space
  mutable Vector2 written_;    // the local x/y this transform last wrote
  mutable Rect rect_;
  mutable bool initialized_ = false;
};
