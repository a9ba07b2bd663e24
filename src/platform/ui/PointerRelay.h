#pragma once
// Passes pointer-down, pointer-up and click on an element to operations bound in content and to code
// listeners (a hold-to-show button, for one). Drags pass through to whatever lies above it.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiBehaviour.h"

class PointerRelay : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  std::vector<OperationBinding> onPointerDownBindings;
  std::vector<OperationBinding> onPointerUpBindings;
  std::vector<OperationBinding> onClickBindings;
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onClick;

  static void Describe(Fields<PointerRelay>& f);
  unsigned roles() const override { return 0; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
};
