/*
 * Runs bound operations in list order through CallOne, which logs and skips a binding it cannot
 * resolve, so the later ones still get their turn.
 */
#include "platform/ui/OperationBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
void CallOne(const OperationBinding& b, const OperationArg& arg, const char* what, const Object* where) {
  // Resolved at the moment of the call: an earlier binding in the same list may have destroyed
  // this target, which is then logged as missing.
  Component* target = b.target.Get();
  if (!target) {
    Log::Error("{}: the target of operation '{}' is missing", what, b.operation);
    return;
  }
  if (!target->HasOperation(b.operation)) {
    Log::Error("{}: '{}' has no operation '{}'", what, target->gameObject().name, b.operation);
    return;
  }
  Runtime::Guarded(what, where, [&] { target->CallOperation(b.operation, arg); });
}
}  // namespace

void CallBindings(const std::vector<OperationBinding>& bindings, const char* what, const Object* where) {
  const std::vector<OperationBinding> snapshot = bindings;  // a call may rebind
  for (const OperationBinding& b : snapshot) CallOne(b, b.arg, what, where);
}

void CallBindings(const std::vector<OperationBinding>& bindings, const OperationArg& arg, const char* what,
                  const Object* where) {
  const std::vector<OperationBinding> snapshot = bindings;
  // The binding's stored b.arg is ignored here; the caller's value goes to each operation.
  for (const OperationBinding& b : snapshot) CallOne(b, arg, what, where);
}
