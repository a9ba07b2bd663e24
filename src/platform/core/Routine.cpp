/*
 * Links coroutine suspension to the scheduler. A wait stores the innermost coroutine, the kind of
 * wait and a frame or step stamp in the RoutineRecord, then returns control to whoever resumed it.
 * Awaiting another routine hands the record down and transfers straight into the child, whose
 * FinalAwaiter transfers back to the parent.
 */
#include "platform/core/Routine.h"

#include "platform/core/Runtime.h"

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  // A top routine has no parent, so control falls back to the scheduler's resume call.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.record = parent.promise().record;
  child.continuation = parent;
  return handle_;
}

namespace {
RoutineRecord& Suspend(Routine::Handle h, WaitKind kind) {
  RoutineRecord* r = h.promise().record;
  if (!r) throw std::logic_error("a routine waited without being started through StartRoutine");
  Runtime& rt = Runtime::Current();
  r->leaf = h;
  r->wait = kind;
  r->stamp = kind == WaitKind::PhysicsStep ? rt.stepStamp() : rt.frameStamp();
  return *r;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::Frame); }
void NextPhysicsStep::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::PhysicsStep); }
void Seconds::await_suspend(Routine::Handle h) const {
  Suspend(h, WaitKind::Seconds).until = Runtime::Current().scaledClock() + seconds;
}
void RealSeconds::await_suspend(Routine::Handle h) const {
  Suspend(h, WaitKind::RealSeconds).until = Runtime::Current().realClock() + seconds;
}
void Until::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::Until).condition = condition; }
