#pragma once
// Base of the UI components. The UI pass walks the element tree once per frame and sorts what it finds
// on each element by role, so a component says what it is instead of being probed type by type.
#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

/// Where content sits inside a rectangle (text alignment, a layout group's child alignment).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
           {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
           {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
           {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
           {TextAnchor::LowerRight, "LowerRight"});

template <class T> class Fields;

class UiBehaviour : public Component {
 public:
  enum Role : unsigned {
    kGraphic = 1u << 0,
    kLayoutGroup = 1u << 1,
    kSizeFitter = 1u << 2,
    kLayoutElement = 1u << 3,
    kClipper = 1u << 4,
    kCanvasGroup = 1u << 5,
    kCanvas = 1u << 6,
    kSelectable = 1u << 7,
  };
  virtual unsigned roles() const = 0;

  /// The element's rect transform, or nullptr when the object has a plain transform.
  RectTransform* rectTransform() const { return RectTransform::Of(&transform()); }
};
