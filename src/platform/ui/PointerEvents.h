#pragma once
// Pointer notices for UI elements. A component receives a notice by implementing the matching handler
// interface; the event system finds the handler by walking up from the element under the pointer to the
// first object that has one, and calls every enabled component of that object that implements it.
#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"

struct PointerEventData {
  int pointerId = 0;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the previous notice for this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  /// The topmost element under the pointer now.
  Ref<GameObject> pointerCurrentRaycast;
  /// The element that took the press (receives the release even when the pointer has left it).
  Ref<GameObject> pointerPress;
  /// The element under the pointer when it was pressed.
  Ref<GameObject> rawPointerPress;
  /// The element receiving drag notices.
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
  /// Drags begin only after the pointer moved beyond the event system's threshold; a handler of the
  /// potential-drag notice may turn this off to get drag notices at once (a slider, an on-screen stick).
  bool useDragThreshold = true;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
