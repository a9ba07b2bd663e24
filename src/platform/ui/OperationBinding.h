#pragma once
// A call of a named operation on a component, as content binds buttons, sliders and pointer relays.
#include <string>
#include <vector>

#include "platform/core/Component.h"

template <class T> class Fields;

struct OperationBinding {
  Ref<Component> target;
  std::string operation;
  OperationArg arg;

  /// In content: {"target": "Path/To/Object:ComponentType", "operation": "Buy", "int": 2}; "float" and
  /// "string" set the other argument parts. The type may be left out when the object carries exactly one
  /// component besides its transform.
  static void Describe(Fields<OperationBinding>& f);
};

/// Calls each binding inside the platform's catch; a binding whose target is gone or lacks the operation
/// is logged as an error. `what` names the caller in the log ("Button", "Slider"...).
void CallBindings(const std::vector<OperationBinding>& bindings, const char* what, const Object* where);
/// The same, with the argument replaced (a slider passes its value).
void CallBindings(const std::vector<OperationBinding>& bindings, const OperationArg& arg, const char* what,
                  const Object* where);
