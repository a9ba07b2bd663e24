/*
 * Checks how coroutines started on a component run, wait and stop. Host holds small routines that
 * write to its trace; a test starts one through StartRoutine, steps frames and reads the length or
 * content of the trace to see how far it got. StartRoutine runs the body up to its first wait
 * before returning, so the first entry is there before any frame has passed. The last test covers
 * Invoke, which calls a function by name after a delay.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/Headless.h"

namespace {
class Host : public Component {
 public:
  std::vector<std::string> trace;
  Routine Waits(WaitKind kind, float seconds = 0) {
    trace.push_back("begin");
    switch (kind) {
      case WaitKind::Frame: co_await NextFrame{}; break;
      case WaitKind::PhysicsStep: co_await NextPhysicsStep{}; break;
      case WaitKind::Seconds: co_await Seconds{seconds}; break;
      case WaitKind::RealSeconds: co_await RealSeconds{seconds}; break;
      default: break;
    }
    trace.push_back("end");
  }
  Routine Loop() {
    for (;;) {
      trace.push_back("tick");
      co_await NextFrame{};
    }
  }
  Routine Inner() {
    trace.push_back("inner");
    co_await NextFrame{};
    trace.push_back("inner done");
  }
  Routine Outer() {
    co_await Inner();
    trace.push_back("outer done");
  }
  Routine StopsItself() {
    trace.push_back("a");
    co_await NextFrame{};
    trace.push_back("b");
    StopRoutine("self");  // takes effect at the next suspension
    trace.push_back("c");
    co_await NextFrame{};
    trace.push_back("never");
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine fault");
  }
};

class RoutineTest : public HeadlessTest {
 protected:
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  using Trace = std::vector<std::string>;
};
}  // namespace

TEST_F(RoutineTest, StartRunsToTheFirstWaitInsideTheCall) {
  host->StartRoutine(host->Waits(WaitKind::Frame));
  EXPECT_EQ(host->trace, (Trace{"begin"}));
  Step(1);
  EXPECT_EQ(host->trace, (Trace{"begin", "end"}));
}

TEST_F(RoutineTest, EachWaitKindAndTimeScaleZero) {
  struct Case {
    WaitKind kind;
    float seconds;
    bool resumesWhilePaused;
  };
  const Case cases[] = {{WaitKind::Frame, 0, true},
                        {WaitKind::PhysicsStep, 0, false},
                        {WaitKind::Seconds, 0.1f, false},
                        {WaitKind::RealSeconds, 0.1f, true}};
  for (const Case& c : cases) {
    host->trace.clear();
    Time::SetTimeScale(0);
    host->StartRoutine(host->Waits(c.kind, c.seconds));
    Step(10);
    EXPECT_EQ(host->trace.size() == 2, c.resumesWhilePaused) << static_cast<int>(c.kind);
    Time::SetTimeScale(1);
    // For the kinds that already finished while paused, these ten frames must add nothing; for the
    // others they must supply the physics step or the 0.1 s still owed.
    Step(10);
    EXPECT_EQ(host->trace.size(), 2u) << static_cast<int>(c.kind);
  }
}

TEST_F(RoutineTest, ScaledSecondsResumeOnTime) {
  host->StartRoutine(host->Waits(WaitKind::Seconds, 1.0f));
  StepSeconds(0.98f);
  EXPECT_EQ(host->trace.size(), 1u);
  Step(1);
  EXPECT_EQ(host->trace.size(), 2u);
}

TEST_F(RoutineTest, StopByHandleByNameAllAndFromInside) {
  const RoutineHandle h = host->StartRoutine(host->Loop());
  host->StartRoutine("named", host->Loop());
  Step(1);
  // Two loops tick once inside StartRoutine and once in the frame, giving 4. With h stopped the
  // named loop adds one for 5, and once that is stopped the count stays. The two new loops tick
  // once each on starting, and StopAllRoutines holds the count at 7.
  EXPECT_EQ(host->trace.size(), 4u);
  host->StopRoutine(h);
  Step(1);
  EXPECT_EQ(host->trace.size(), 5u);
  host->StopRoutine("named");
  Step(1);
  EXPECT_EQ(host->trace.size(), 5u);
  host->StartRoutine(host->Loop());
  host->StartRoutine(host->Loop());
  host->StopAllRoutines();
  Step(2);
  EXPECT_EQ(host->trace.size(), 7u);
  host->trace.clear();
  host->StartRoutine("self", host->StopsItself());
  Step(3);
  EXPECT_EQ(host->trace, (Trace{"a", "b", "c"}));
}

TEST_F(RoutineTest, RoutinesDieOnDeactivateAndDestroyButNotOnDisable) {
  host->StartRoutine(host->Loop());
  host->SetEnabled(false);
  Step(1);
  EXPECT_EQ(host->trace.size(), 2u);  // a disabled component's routines go on
  host->SetEnabled(true);
  host->gameObject().SetActive(false);
  Step(1);
  host->gameObject().SetActive(true);
  Step(1);
  // Reactivating does not bring the routine back, so the count stays at 2: one tick on starting,
  // one in the frame spent disabled.
  EXPECT_EQ(host->trace.size(), 2u);
  host->StartRoutine(host->Loop());
  Destroy(&host->gameObject());
  Step(1);  // destroyed at the end of this frame, after one more tick
  EXPECT_EQ(runtime->objectCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsAnErrorThatDoesNothing) {
  host->gameObject().SetActive(false);
  // Loop() is called here all the same, yet the trace stays empty: calling a routine just creates
  // it, and its body does not run until it is started or awaited.
  EXPECT_FALSE(host->StartRoutine(host->Loop()));
  EXPECT_TRUE(host->trace.empty());
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItInline) {
  host->StartRoutine(host->Outer());
  EXPECT_EQ(host->trace, (Trace{"inner"}));
  Step(1);
  EXPECT_EQ(host->trace, (Trace{"inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  host->StartRoutine("faulty", host->Throws());
  Step(3);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("routine fault"), std::string::npos);
}

TEST_F(RoutineTest, UntilTestsItsConditionEachFrame) {
  bool ready = false;
  int resumed = 0;
  // The coroutine reaches ready and resumed through the closure object, not through a copy of it,
  // so r must be a named local that lives as long as the routine.
  auto r = [&]() -> Routine {
    co_await Until{[&] { return ready; }};
    ++resumed;
  };
  host->StartRoutine(r());
  Step(3);
  EXPECT_EQ(resumed, 0);
  ready = true;
  Step(1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, InvokeUsesScaledTimeSurvivesDeactivationAndEndsWithDestruction) {
  int calls = 0;
  host->Invoke("ReallyLose", 1.0f, [&] { ++calls; });
  host->Invoke("ReallyLose", 1.5f, [&] { ++calls; });
  EXPECT_TRUE(host->IsInvoking("ReallyLose"));
  host->gameObject().SetActive(false);
  // At 1.02 s the 1.0 s call has run and the 1.5 s one is still waiting, though both share a name.
  // CancelInvoke drops the one left, which would have come due within the next second.
  StepSeconds(1.02f);
  EXPECT_EQ(calls, 1);
  host->CancelInvoke("ReallyLose");
  StepSeconds(1.0f);
  EXPECT_EQ(calls, 1);
  host->Invoke("DeathDelay", 0.5f, [&] { ++calls; });
  Destroy(&host->gameObject());
  StepSeconds(1.0f);
  EXPECT_EQ(calls, 1);
}
