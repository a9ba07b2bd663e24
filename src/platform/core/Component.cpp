#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

const std::string& Component::typeName() const {
  static const std::string kNone;
  return typeName_ ? *typeName_ : kNone;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (Runtime::Exists()) Runtime::Current().OnEnabledChanged(*this);
}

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

void Component::Bind(std::string name, Operation op) {
  for (auto& [n, o] : operations_) {
    if (n == name) {
      o = std::move(op);
      return;
    }
  }
  operations_.emplace_back(std::move(name), std::move(op));
}

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
  for (auto& [n, o] : operations_) {
    if (n == name) {
      const Operation op = o;  // the operation may rebind itself
      op(arg);
      return true;
    }
  }
  return false;
}

bool Component::HasOperation(std::string_view name) const {
  for (const auto& entry : operations_) {
    if (entry.first == name) return true;
  }
  return false;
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
  rt.MoveToScene(object->transform().root().gameObject(), rt.keptScene());
}
