#pragma once
// The routines of one runtime: started by components, resumed in the frame's slots (after FixedUpdate in
// each physics step; after Update in the frame), stopped by handle, by name or all at once, and dropped
// when their owner is deactivated or destroyed. A stop takes effect at the routine's next suspension.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

struct RoutineRecord {
  Ref<Component> owner;
  std::string name;
  std::uint64_t id = 0;
  Routine top;
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  long long stamp = 0;        // frame or physics step at which it suspended
  double until = 0;           // for timed waits
  std::function<bool()> condition;
  bool stopped = false;
  bool running = false;
  bool finished = false;
};

/// Where the runtime's clocks stand when routines are resumed.
struct RoutineClock {
  long long frame = 0;
  long long physicsSteps = 0;
  double time = 0;      // scaled
  double realtime = 0;
};

class RoutineScheduler {
 public:
  /// Runs the routine up to its first wait; an owner that is inactive or on its way out is an error.
  RoutineHandle Start(Component& owner, std::string name, Routine routine);
  void Stop(RoutineHandle h);
  void StopNamed(Component& owner, std::string_view name);
  /// Every routine of the owner (also when it is deactivated or destroyed).
  void StopAll(Component& owner);
  /// Resumes the routines whose wait is over: in a physics step only those waiting for one.
  void ResumeDue(bool physicsPhase, const RoutineClock& clock);
  /// Frees finished routines.
  void Sweep();
  void Clear() { routines_.clear(); }
  RoutineRecord* running() const { return running_; }

 private:
  void Resume(RoutineRecord& r);
  static void Release(RoutineRecord& r);
  static void Finish(RoutineRecord& r);

  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  std::uint64_t nextId_ = 1;
  RoutineRecord* running_ = nullptr;
};
