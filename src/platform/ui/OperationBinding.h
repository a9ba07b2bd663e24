#pragma once
// A call of a named operation on a component, as content binds buttons, sliders and pointer relays.
#include <string>
#include <vector>

#include "platform/core/Component.h"

struct OperationBinding {
  Ref<Component> target;
  std::string operation;
  OperationArg arg;
};

/// Calls each binding inside the platform's catch; a binding whose target is gone or lacks the operation
/// is logged as an error. `what` names the caller in the log ("Button", "Slider"...).
void CallBindings(const std::vector<OperationBinding>& bindings, const char* what, const Object* where);
/// The same, with the argument replaced (a slider passes its value).
void CallBindings(const std::vector<OperationBinding>& bindings, const OperationArg& arg, const char* what,
                  const Object* where);
