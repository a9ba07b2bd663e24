#pragma once
// A scroll view: dragging anywhere on it moves its content inside the viewport (put a RectMask2D on the
// viewport to clip). Clamped movement keeps the content covering the viewport; content smaller than the
// viewport is held by its pivot. After a release the content coasts and slows down (unscaled time).
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiBehaviour.h"

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  /// The visible window; this element when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  /// Share of the speed left after one second of coasting.
  float decelerationRate = 0.135f;
  Vector2 velocity;
  /// Raised with the normalised position whenever the content moves.
  Event<Vector2> onValueChanged;

  static void Describe(Fields<ScrollRect>& f);
  unsigned roles() const override { return 0; }
  void LateUpdate() override;
  void OnDisable() override;

  /// 0..1 per axis: 0 shows the left (bottom) end of the content, 1 the right (top) end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  RectTransform* view() const;
  /// The content's rectangle in the viewport's space, grown to the viewport around its pivot when smaller.
  Rect ContentBounds() const;
  Vector2 ClampOffset(Vector2 delta) const;
  void MoveContentTo(Vector2 anchored);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 lastDragPosition_;
};

ENUM_NAMES(ScrollRect::MovementType, {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
           {ScrollRect::MovementType::Clamped, "Clamped"});
