#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle and set by pressing
// or dragging along the slider. The change notification fires whenever the value really changes, by the
// player or by code, and never when it is set to the value it already has.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/Selectable.h"

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// Stretched along the slider up to the value (or, when it holds a filled UiImage, its fill amount set).
  Ref<RectTransform> fillRect;
  /// Placed at the value; pressing it keeps the grab offset instead of jumping.
  Ref<RectTransform> handleRect;

  /// Listeners added and removed by code receive the new value.
  Event<float> onValueChanged;
  /// Operations bound in content receive the new value as their float (and rounded as their int).
  std::vector<OperationBinding> onValueChangedBindings;

  static void Describe(Fields<Slider>& f);

  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateFromPointer(Vector2 screenPosition);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  RectTransform* clickRect() const;

  Direction direction_ = Direction::LeftToRight;
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Vector2 grabOffset_;
};

ENUM_NAMES(Slider::Direction, {Slider::Direction::LeftToRight, "LeftToRight"}, {Slider::Direction::RightToLeft, "RightToLeft"},
           {Slider::Direction::BottomToTop, "BottomToTop"}, {Slider::Direction::TopToBottom, "TopToBottom"});
