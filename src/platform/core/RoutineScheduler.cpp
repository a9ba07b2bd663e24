/*
 * Runs routines on behalf of components. Start wraps a coroutine in a record and resumes it up to
 * its first wait; ResumeDue later compares each wait with the clocks and resumes the innermost
 * coroutine. Two flags handle the end: stopped asks for it, finished says the coroutine frame is
 * gone. Finished records stay listed until Sweep, so a stop doesn't upset a loop over the list.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace {
constexpr double kTimeSlack = 1e-6;  // absorbs float drift in the sums of frame deltas

void ReportRoutineFault(const RoutineRecord& r, const char* message) {
  ReportCallbackException(("Routine " + r.name).c_str(), r.owner.Get(), message);
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
  if (!owner.gameObject().activeInHierarchy() || owner.IsDestroyPending()) {
    Log::Error("Routine '{}' couldn't be started because the game object '{}' is inactive", name,
               owner.gameObject().name);
    return {};
  }
  if (!routine.valid()) return {};
  auto rec = std::make_unique<RoutineRecord>();
  rec->owner = Ref<Component>(&owner);
  rec->name = std::move(name);
  rec->id = nextId_++;
  rec->top = std::move(routine);
  rec->leaf = rec->top.handle();
  // Waits find their record through the promise, so this must be set before the first resume;
  // Suspend throws on a null record.
  rec->top.handle().promise().record = rec.get();
  // The record lives on the heap, so r stays good when the routine starts others and routines_
  // grows.
  RoutineRecord& r = *rec;
  routines_.push_back(std::move(rec));
  ++owner.routineCount_;
  Resume(r);
  return {r.id};
}

void RoutineScheduler::Resume(RoutineRecord& r) {
  r.wait = WaitKind::None;
  r.running = true;
  RoutineRecord* previous = running_;
  running_ = &r;
  r.leaf.resume();
  running_ = previous;
  r.running = false;
  if (r.top.handle().done()) {
    if (auto error = r.top.handle().promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        ReportRoutineFault(r, e.what());
      } catch (...) {
        ReportRoutineFault(r, "unknown exception");
      }
    }
    r.stopped = true;
  }
  // A stop during the run only raised the flag, because destroying a coroutine while it executes
  // is undefined; by now it is suspended and can go.
  if (r.stopped && !r.finished) Finish(r);
}

void RoutineScheduler::Finish(RoutineRecord& r) {
  r.finished = true;
  if (Component* c = r.owner.Get()) --c->routineCount_;
  r.top = Routine();
}

void RoutineScheduler::Release(RoutineRecord& r) {
  r.stopped = true;
  if (r.running || r.finished) return;
  Finish(r);
}

void RoutineScheduler::ResumeDue(bool physicsPhase, const RoutineClock& clock) {
  // Routines started during this pass land beyond n and wait for the next one.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.finished || r.running) continue;
    if (r.stopped || !r.owner) {
      Release(r);
      continue;
    }
    bool due = false;
    switch (r.wait) {
      case WaitKind::PhysicsStep: due = physicsPhase && clock.physicsSteps > r.stamp; break;
      case WaitKind::Frame: due = !physicsPhase && clock.frame > r.stamp; break;
      // Suspended at time 10 for 0.5 seconds, until is 10.5. A clock of 10.4999995 passes thanks
      // to the slack, but not within the frame of the stamp.
      case WaitKind::Seconds: due = !physicsPhase && clock.frame > r.stamp && clock.time + kTimeSlack >= r.until; break;
      case WaitKind::RealSeconds:
        due = !physicsPhase && clock.frame > r.stamp && clock.realtime + kTimeSlack >= r.until;
        break;
      case WaitKind::Until:
        if (!physicsPhase && clock.frame > r.stamp) {
          try {
            due = r.condition();
          } catch (const std::exception& e) {
            ReportRoutineFault(r, e.what());
            Release(r);
          }
        }
        break;
      case WaitKind::None: break;
    }
    if (due && !r.finished) Resume(r);
  }
  // A pass nested inside a running routine must not erase records that an outer loop still
  // indexes.
  if (!physicsPhase && !running_) Sweep();
}

void RoutineScheduler::Sweep() {
  if (routines_.empty()) return;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return r->finished && !r->running; });
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!h) return;
  for (auto& r : routines_) {
    if (r->id == h.id) {
      Release(*r);
      return;
    }
  }
}

void RoutineScheduler::StopNamed(Component& owner, std::string_view name) {
  if (owner.routineCount_ == 0) return;
  for (auto& r : routines_) {
    if (!r->finished && r->name == name && r->owner.Get() == &owner) Release(*r);
  }
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& r : routines_) {
    if (!r->finished && r->owner.Get() == &owner) Release(*r);
  }
}
