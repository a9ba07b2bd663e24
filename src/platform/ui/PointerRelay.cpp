/*
 * Forwards three pointer notices through one helper, content bindings first and code listeners
 * second.
 */
#include "platform/ui/PointerRelay.h"

#include "platform/core/Runtime.h"

namespace {
void Relay(PointerRelay* self, const std::vector<OperationBinding>& bindings, Event<const PointerEventData&>& event,
           const PointerEventData& e) {
  // A binding may destroy this relay, and event is one of its members, so it is raised only while
  // the reference still resolves.
  Ref<PointerRelay> alive(self);
  CallBindings(bindings, "PointerRelay", self);
  if (alive) event.RaiseGuarded("PointerRelay", self, e);
}
}  // namespace

void PointerRelay::OnPointerDown(PointerEventData& e) { Relay(this, onPointerDownBindings, onPointerDown, e); }
void PointerRelay::OnPointerUp(PointerEventData& e) { Relay(this, onPointerUpBindings, onPointerUp, e); }
void PointerRelay::OnPointerClick(PointerEventData& e) { Relay(this, onClickBindings, onClick, e); }
