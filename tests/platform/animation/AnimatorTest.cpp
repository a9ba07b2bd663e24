/*
 * Runs a whole enemy state machine frame by frame and checks which state it is in and which events
 * it sent. The fixture loads `kSlitherer` into an `Animator` and puts a `Receiver` on the same
 * object; tests write parameters or call `Play`, step time, then compare `State()` with the
 * recorded calls. A step without an explicit length is 0.02 s, and many frame counts below rely on
 * that. Within one update a clip's events go out before an exit-time transition leaves the state,
 * and a trigger stays set until a transition uses it.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "support/Headless.h"

namespace {

/// The enemy side of an animator: records the events it receives and what the animator showed then.
class Receiver : public Component {
 public:
  std::vector<std::string> calls;
  // Must be set before a clip can send "Disappeared", whose handler reads the current state
  // through it.
  Animator* animator = nullptr;
  // These strings are the names that clip events in `kSlitherer` call; renaming one here without
  // the JSON leaves the event without a receiver.
  static void Describe(Fields<Receiver>& f) {
    f.Bind("ShotTrigger", &Receiver::ShotTrigger);
    f.Bind("Disappeared", &Receiver::Disappeared);
    f.Bind("Step", &Receiver::Step);
    f.Bind("PlaySFX", &Receiver::PlaySFX);
    f.Bind("Broken", &Receiver::Broken);
  }
  void ShotTrigger() { calls.push_back("shot"); }
  // Writes down the state seen during the call, which is how a test can prove that the event came
  // before the transition.
  void Disappeared() { calls.push_back("disappeared in " + animator->GetCurrentAnimatorStateInfo().name); }
  void Step() { calls.push_back("step"); }
  // The argument comes from the event's "int" field, so the attack's end event with `"int": 2` is
  // recorded as "sfx 2".
  void PlaySFX(int index) { calls.push_back("sfx " + std::to_string(index)); }
  void Broken() { throw std::runtime_error("event handler failed"); }
};

}  // namespace

REGISTER_COMPONENT(Receiver, "TestEventReceiver");

namespace {
// Idle is listed first and is where the animator starts. "Walk" and "Run" share one clip and
// differ in speed alone. An "exitTime" of 1 means the end of the clip in normalised time, so
// Attack returns to Idle after 0.6 s. Underground is left by "appear" or by the AnyState "death",
// and by nothing else. The order of the list matters to a reader too: from Idle, "walk" stands
// before "speed".
constexpr const char* kSlitherer = R"({
  "parameters": [
    {"name": "attack", "type": "trigger"}, {"name": "disappear", "type": "trigger"},
    {"name": "appear", "type": "trigger"}, {"name": "death", "type": "trigger"},
    {"name": "walk", "type": "bool"}, {"name": "already_dead", "type": "bool"},
    {"name": "speed", "type": "int", "default": 0}, {"name": "rage", "type": "float", "default": 0.5}
  ],
  "clips": {
    "idle":   {"length": 1.0, "loop": true},
    "walk":   {"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step"}]},
    "attack": {"length": 0.6, "events": [{"time": 0.3, "function": "ShotTrigger"}, {"time": "end", "function": "PlaySFX", "int": 2}]},
    "dig":    {"length": 0.6, "events": [{"time": "end", "function": "Disappeared"}]},
    "under":  {"length": 1.0, "loop": true},
    "dying":  {"length": 0.8},
    "dead":   {"length": 0}
  },
  "states": [
    {"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Attack", "clip": "attack"},
    {"name": "Dig", "clip": "dig"}, {"name": "Underground", "clip": "under"}, {"name": "Dying", "clip": "dying"},
    {"name": "Dead", "clip": "dead"}, {"name": "Run", "clip": "walk", "speed": 2}
  ],
  "transitions": [
    {"from": "AnyState", "to": "Dying", "conditions": [{"parameter": "death", "mode": "If"}], "canTransitionToSelf": false},
    {"from": "Idle", "to": "Dead", "conditions": [{"parameter": "already_dead", "mode": "If"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "walk", "mode": "If"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "walk", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack", "mode": "If"}]},
    {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "attack", "mode": "If"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Dig", "conditions": [{"parameter": "disappear", "mode": "If"}]},
    {"from": "Dig", "to": "Underground", "exitTime": 1},
    {"from": "Underground", "to": "Idle", "conditions": [{"parameter": "appear", "mode": "If"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 1}]},
    {"from": "Dying", "to": "Dead", "exitTime": 1}
  ]
})";

// The subsystem is added before the first `Animator`, and the receiver gets its pointer before any
// frame runs. Each test starts from a fresh body in Idle with default parameters.
class AnimatorTest : public HeadlessTest {
 protected:
  AnimatorTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    body = GameObject::Create("Body");
    animator = body->AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(std::string_view(kSlitherer), "slitherer.json"));
    receiver = body->AddComponent<Receiver>();
    receiver->animator = animator;
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

  GameObject* body;
  Animator* animator;
  Receiver* receiver;
};

}  // namespace

TEST_F(AnimatorTest, TriggerWithNoTransitionToUseItStaysPending) {
  animator->SetTrigger("disappear");
  // 40 frames are 0.8 s, enough for the 0.6 s dig clip and its exit-time transition.
  Step(40);  // dig and go underground
  ASSERT_EQ(State(), "Underground");
  animator->SetTrigger("attack");  // nothing leaves Underground on "attack"
  Step(10);
  EXPECT_EQ(State(), "Underground");
  EXPECT_TRUE(animator->GetTrigger("attack"));
  animator->SetTrigger("appear");
  Step();  // to Idle, using "appear"...
  Step();  // ...and the stale "attack" fires from there
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(animator->GetTrigger("attack"));
  EXPECT_FALSE(animator->GetTrigger("appear"));

  // Reset by code, a trigger is gone for good.
  Step(40);
  // The 0.8 s just stepped outlast the 0.6 s attack, so the animator is back in Idle. A pending
  // "attack" would be taken from there in the next frame; staying in Idle shows that the reset
  // removed it.
  animator->SetTrigger("attack");
  animator->ResetTrigger("attack");
  Step(5);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionInterruptsBeforeTheLeftStateFiresAgain) {
  animator->SetTrigger("attack");
  Step(5);  // 0.1 s into the attack: the shot at 0.3 s has not come
  ASSERT_EQ(State(), "Attack");
  animator->SetTrigger("death");
  // 2 s cover the 0.8 s dying clip and the exit into Dead. The attack was left at 0.1 s, so
  // neither its shot at 0.3 s nor its end sound may arrive.
  Step(100);
  EXPECT_EQ(State(), "Dead");
  EXPECT_TRUE(receiver->calls.empty());
  // Dying does not restart itself: a second "death" waits.
  animator->Play("Dying");
  // The AnyState transition has `canTransitionToSelf` false, so it does not apply while Dying is
  // the current state, and an unused trigger stays set.
  animator->SetTrigger("death");
  Step();
  EXPECT_EQ(State(), "Dying");
  EXPECT_TRUE(animator->GetTrigger("death"));
}

TEST_F(AnimatorTest, EndOfClipEventFiresBeforeTheExitTimeTransitionOfTheSameUpdate) {
  animator->SetTrigger("disappear");
  Step(29);  // 0.58 s of the 0.6 s dig clip
  EXPECT_EQ(State(), "Dig");
  EXPECT_TRUE(receiver->calls.empty());
  Step();  // crosses the end: the event sees Dig, then the transition leaves
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"disappeared in Dig"}));
  EXPECT_EQ(State(), "Underground");
  // Another 2 s Underground must not send the dig clip's end event again.
  Step(100);
  EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerCycle) {
  animator->SetBool("walk", true);
  Step();  // into Walk
  // Drops whatever the entering frame recorded, so the count covers just the stretch stepped
  // below.
  receiver->calls.clear();
  // The clip has one event, at 0.25 s, so 2.0 / 0.5 cycles give 4 calls.
  StepSeconds(2.0f);  // four cycles of 0.5 s
  EXPECT_EQ(receiver->calls.size(), 4u);
  receiver->calls.clear();
  // A single frame of 1 s spans two cycles of 0.5 s. Checking only the clip time at the end of a
  // frame would miss these events.
  Step(1, 1.0f);  // one long frame still counts each cycle it crossed
  EXPECT_EQ(receiver->calls.size(), 2u);
  // A state playing the clip twice as fast fires twice as often.
  animator->SetBool("walk", false);
  // Run can be entered from Idle alone, so the animator has to leave Walk before "speed" can have
  // an effect.
  Step();
  animator->SetInteger("speed", 2);
  Step();
  ASSERT_EQ(State(), "Run");
  receiver->calls.clear();
  // At speed 2 the 0.5 s clip takes 0.25 s, so 2.0 s hold 8 cycles.
  StepSeconds(2.0f);
  EXPECT_EQ(receiver->calls.size(), 8u);
}

TEST_F(AnimatorTest, ReactivationResetsParametersAndStateButKeepsWritesOfTheSameCall) {
  animator->SetBool("walk", true);
  animator->SetFloat("rage", 3);
  Step(3);
  ASSERT_EQ(State(), "Walk");

  body->SetActive(false);
  // The reset is visible right away, without a step: "walk" has no default and falls back to
  // false, "rage" returns to its declared 0.5 and "speed" to 0.
  body->SetActive(true);
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_EQ(animator->GetFloat("rage"), 0.5f);
  EXPECT_EQ(animator->GetInteger("speed"), 0);
  EXPECT_EQ(State(), "Idle");

  // The corpse set-up: switched on and told it is dead in one call.
  body->SetActive(false);
  body->SetActive(true);
  // Written after the object is switched on and before the next update. Resetting parameters in
  // that update, rather than on activation, would wipe this value and leave the corpse in Idle.
  animator->SetBool("already_dead", true);
  Step();
  EXPECT_EQ(State(), "Dead");
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  GameObject* popup = GameObject::Create("Popup");
  auto* ui = popup->AddComponent<Animator>();
  // Both animators use one controller object, but parameters and current state belong to each
  // animator, so each needs its own trigger.
  ui->SetController(animator->controller());
  ui->updateMode = Animator::UpdateMode::UnscaledTime;
  animator->SetTrigger("disappear");
  ui->SetTrigger("disappear");
  Time::SetTimeScale(0);
  Step(40);
  EXPECT_EQ(ui->GetCurrentAnimatorStateInfo().name, "Underground");
  // A paused animator still takes transitions that depend on a condition, so it reaches Dig; with
  // no time passing it stays at 0 there. The unscaled one gets 0.8 s and passes the 0.6 s clip.
  EXPECT_EQ(State(), "Dig");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, SpeedShortensTheClipByItsFactor) {
  // Counts 1 ms frames until the attack's second event, the one at the clip's end. At speed 1 that
  // is about 600 frames, at 2.4 about 250. `Play("Idle")` gives both measurements the same start,
  // and the limit of 1000 keeps a missing event from looping forever.
  const auto framesToShot = [&](float speed) {
    animator->Play("Idle");
    animator->speed = speed;
    receiver->calls.clear();
    animator->SetTrigger("attack");
    int frames = 0;
    while (receiver->calls.size() < 2 && frames < 1000) {  // the shot, then the sound at the end
      Step(1, 0.001f);
      ++frames;
    }
    return frames;
  };
  const int normal = framesToShot(1);
  const int fast = framesToShot(2.4f);
  // The tolerance leaves room for a frame of rounding: 600 / 251 is 2.39 and 601 / 250 is 2.404.
  EXPECT_NEAR(static_cast<float>(normal) / static_cast<float>(fast), 2.4f, 0.02f);
  EXPECT_EQ(receiver->calls.back(), "sfx 2");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
  // The third argument is a fraction of the clip, so 0.75 starts the 0.6 s attack at 0.45 s. The
  // state info shows the jump at once, before any step.
  animator->Play("Attack", -1, 0.75f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Attack"));
  EXPECT_NEAR(info.normalizedTime, 0.75f, 1e-6f);
  EXPECT_NEAR(info.length, 0.6f, 1e-6f);
  Step(1, 0.12f);
  // 0.45 s + 0.12 s = 0.57 s, and 0.57 / 0.6 = 0.95.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.95f, 1e-5f);
  EXPECT_TRUE(receiver->calls.empty());  // the shot at 0.3 s was behind the start
  // Takes the clip's name, "dig", not that of the state "Dig" which plays it.
  EXPECT_EQ(animator->GetClipLength("dig"), 0.6f);

  // Unknown state and parameter names are logged and otherwise ignored: no exception, and the
  // current state stays.
  animator->Play("Nowhere");
  animator->SetBool("nothing", true);
  EXPECT_TRUE(log.Contains("'Nowhere' could not be found"));
  EXPECT_TRUE(log.Contains("'nothing' does not exist"));
  EXPECT_EQ(State(), "Attack");
}

TEST_F(AnimatorTest, EventsReachEveryReceiverOnTheObjectAndFaultsAreLogged) {
  auto* second = body->AddComponent<Receiver>();
  second->animator = animator;
  animator->SetTrigger("attack");
  Step(40);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"shot", "sfx 2"}));
  // Both receivers hear the same events in the same order.
  EXPECT_EQ(second->calls, receiver->calls);

  // A receiver on another object does not hear the events; an event nobody takes is logged.
  GameObject* other = GameObject::Create("Other");
  auto* lonely = other->AddComponent<Animator>();
  lonely->SetController(animator->controller());
  lonely->SetTrigger("attack");
  // Also advances the first animator, but that one is back in Idle, whose clip has no events.
  Step(40);
  EXPECT_TRUE(log.Contains("Animation event 'ShotTrigger' on 'Other' has no receiver"));
}
