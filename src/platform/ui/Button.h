#pragma once
// A clickable widget: a click (press and release on it) calls its bound operations, then its listeners,
// when it is interactable. The click sound is the game's business.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Operations bound in content, called in order.
  std::vector<OperationBinding> onClickBindings;
  /// Listeners added by code.
  Event<> onClick;

  static void Describe(Fields<Button>& f);

  void AddBinding(Ref<Component> target, std::string operation, OperationArg arg = {});
  /// Clicks the button as the player would: nothing happens unless it is active and interactable.
  void Press();

  void OnPointerClick(PointerEventData& e) override;
};
