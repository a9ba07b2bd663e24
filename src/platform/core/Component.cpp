/*
 * Hands a component's requests to its game object or to the current Runtime, passing the component
 * itself as the owner under which routines and delayed calls are started, stopped and queried. The
 * shortcuts to the object dereference a pointer that stays null until the component is attached,
 * so a component's constructor can't use them. Named operations are looked up by dynamic type.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

const std::string& Component::typeName() const {
  // The static empty string gives the returned reference something lasting to refer to when no
  // type name is set.
  static const std::string kNone;
  return typeName_ ? *typeName_ : kNone;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is already stored, so the runtime sees the new state; with no runtime, only the flag
  // changes.
  if (Runtime::Exists()) Runtime::Current().OnEnabledChanged(*this);
}

// A component not yet attached has no object to ask, hence the null check.
bool Component::IsDestroyPending() const { return destroyPending_ || (gameObject_ && gameObject_->IsDestroyPending()); }

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }
RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
  return Runtime::Current().StartRoutine(*this, std::move(name), std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { Runtime::Current().StopRoutine(handle); }
void Component::StopRoutine(std::string_view name) { Runtime::Current().StopRoutines(*this, name); }
void Component::StopAllRoutines() { Runtime::Current().StopAllRoutines(*this); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  Runtime::Current().Invoke(*this, std::move(name), delay, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { Runtime::Current().CancelInvoke(*this, name, false); }
void Component::CancelInvoke() { Runtime::Current().CancelInvoke(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return Runtime::Current().IsInvoking(*this, name); }

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
  // typeid(*this) gives the most derived type, so a call through a base pointer still finds that
  // type's table. No table and no entry both end in false.
  const OperationTable* table = OperationTable::Of(typeid(*this));
  const OperationTable::Entry* op = table ? table->Find(name) : nullptr;
  if (!op) return false;
  op->call(*this, arg);
  return true;
}

bool Component::HasOperation(std::string_view name) const {
  const OperationTable* table = OperationTable::Of(typeid(*this));
  return table && table->Find(name);
}

void Destroy(GameObject* object, float delay) {
  if (object) Runtime::Current().QueueDestroy(*object, delay);
}
void Destroy(Component* component, float delay) {
  if (component) Runtime::Current().QueueDestroy(*component, delay);
}
void Destroy(const Ref<GameObject>& object, float delay) { Destroy(object.Get(), delay); }

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Runtime& rt = Runtime::Current();
  // The root is what moves, so passing a child keeps its whole tree.
  rt.MoveToScene(object->transform().root().gameObject(), rt.keptScene());
}
