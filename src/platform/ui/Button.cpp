/*
 * Runs a press through the content bindings first, then the code listeners.
 */
#include "platform/ui/Button.h"

#include "platform/core/Runtime.h"

void Button::AddBinding(Ref<Component> target, std::string operation, OperationArg arg) {
  onClickBindings.push_back({std::move(target), std::move(operation), std::move(arg)});
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A binding may destroy this button, so the reference is tested before the onClick member is
  // touched.
  Ref<Button> self(this);
  CallBindings(onClickBindings, "Button", this);
  if (self) onClick.RaiseGuarded("Button", this);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
