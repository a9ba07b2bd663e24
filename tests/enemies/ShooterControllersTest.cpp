// The shipped animator controllers of the sweety, the angry brain and the slowboat, on real data: the
// events the code waits for fire after the triggers that lead to them, a death leaves any state at once,
// and (the slug's too) a corpse is restored one frame after its room lights again.
#include <string>
#include <vector>

#include "enemies/ShooterRoom.h"
#include "enemies/angrybrain/AngryBrain.h"
#include "enemies/angrybrain/AngryBrainAnimControl.h"
#include "enemies/slowboat/Slowboat.h"
#include "enemies/slowboat/SlowboatAnimControl.h"
#include "enemies/sweety/Sweety.h"
#include "enemies/sweety/SweetyAnimControl.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"

namespace {

/// Writes down the clip events it is sent, in order.
class EventRecorder : public Component {
 public:
  // Compared as a whole list, so an event that is extra, repeated or out of order fails a test as
  // surely as a missing one.
  std::vector<std::string> heard;
  void ShotEvent() { heard.push_back("ShotEvent"); }
  void DeathEvent() { heard.push_back("DeathEvent"); }
  void Shoted() { heard.push_back("Handle_SlowbotShoted"); }
  void ShotedOver() { heard.push_back("Handle_SlowbotShotedOver"); }
  // The bound names must match the event names in the shipped clips, since an event finds its
  // handler by name.
  static void Describe(Fields<EventRecorder>& f) {
    f.Bind("ShotEvent", &EventRecorder::ShotEvent);
    f.Bind("DeathEvent", &EventRecorder::DeathEvent);
    f.Bind("Handle_SlowbotShoted", &EventRecorder::Shoted);
    f.Bind("Handle_SlowbotShotedOver", &EventRecorder::ShotedOver);
  }
};
REGISTER_COMPONENT(EventRecorder, "ShooterControllersTest.EventRecorder");

// Runs controllers without their enemies: the tests set the parameters themselves and read the
// state and the recorded events.
class ShooterControllersTest : public ShooterRoomTest {
 protected:
  /// An animator running a shipped controller, with a recorder beside it.
  Animator& Run(const std::string& controller) {
    GameObject* go = GameObject::Create(controller);
    // The recorder shares the animator's object, where clip events are delivered. The field
    // follows the latest Run, so an earlier animator's events can no longer be read through it
    // once another is started.
    recorder = go->AddComponent<EventRecorder>();
    Animator* a = go->AddComponent<Animator>();
    a->SetController(Assets::Get<AnimatorController>(controller));
    Steps(1);
    return *a;
  }
  std::string State(const Animator& a) const { return a.GetCurrentAnimatorStateInfo().name; }
  EventRecorder* recorder = nullptr;
};

TEST_F(ShooterControllersTest, EachEventFiresOnlyAfterItsTrigger) {
  struct Case {
    const char* controller;
    const char* trigger;
    std::vector<std::string> events;
  };
  for (const Case& c : std::vector<Case>{
           {"angrybrain-main", "attack", {"ShotEvent"}},
           {"angrybrain-main", "death", {"DeathEvent"}},
           {"slowboat-main", "shot", {"Handle_SlowbotShoted", "Handle_SlowbotShotedOver"}},
       }) {
    Animator& a = Run(c.controller);
    // Two seconds of walking give the idle and walk clips time to send a stray event before the
    // trigger is set.
    a.SetBool("walk", true);
    StepSeconds(2);
    EXPECT_TRUE(recorder->heard.empty()) << c.controller << ": nothing before " << c.trigger;
    a.SetTrigger(c.trigger);
    StepSeconds(1.5f);
    EXPECT_EQ(recorder->heard, c.events) << c.controller << " after " << c.trigger;
    ::Destroy(&a.gameObject());
  }
}

TEST_F(ShooterControllersTest, TheAngryBrainsDeathLeavesEveryStateBeforeItCanShoot) {
  // "Dying" is in the list too: a trigger during the death must not make its event fire twice.
  for (const char* state : {"Idle", "Walk", "Attack", "Hit", "Dying"}) {
    Animator& a = Run("angrybrain-main");
    // Enters the state directly, without needing the triggers and timing that normally lead there.
    a.Play(state);
    Steps(1);
    a.SetTrigger("death");
    Steps(1);
    EXPECT_EQ(State(a), "Dying") << "from " << state;
    StepSeconds(1);
    // A "ShotEvent" here would mean that an attack cut off by the death had still fired.
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"DeathEvent"}) << "from " << state;
    ::Destroy(&a.gameObject());
  }
}

TEST_F(ShooterControllersTest, AHitCutsTheSlowboatsShotShortBeforeItFires) {
  Animator& a = Run("slowboat-main");
  a.SetTrigger("shot");
  Steps(2);
  ASSERT_EQ(State(a), "Shot");
  a.SetTrigger("hit");
  Steps(1);
  EXPECT_EQ(State(a), "Hit");
  // The shot's two events come within 1.5 seconds of its trigger in the test above; here the hit
  // must have cancelled both.
  StepSeconds(1);
  EXPECT_TRUE(recorder->heard.empty());
}

TEST_F(ShooterControllersTest, CorpseAnimatorsCollapseOnceOrStartAsCorpses) {
  for (const char* controller : {"sweety-death", "angrybrain-death", "slowboat-death"}) {
    Animator& dying = Run(controller);
    EXPECT_EQ(State(dying), "Dying") << controller;
    StepSeconds(1);
    EXPECT_EQ(State(dying), "Corpse") << controller;
    Animator& restored = Run(controller);
    // Run has already stepped once, so the animator starts out on the collapse, and the flag must
    // still bring it to the corpse within one step.
    restored.SetBool("already_dead", true);
    Steps(1);
    EXPECT_EQ(State(restored), "Corpse") << controller << " restored";
    ::Destroy(&dying.gameObject());
    ::Destroy(&restored.gameObject());
  }
}

/// The living body's and the corpse's animators of each kind, from its shipped template.
struct Looks {
  Enemy* enemy;
  Animator* main;
  Animator* death;
};

class CorpseSetUpTest : public ShooterRoomTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Builds the template name from the parameter, as in "enemy-sweety-normal", and waits two steps
  // after activation. The template must have "Main" and "Death" under "Body", for the lookup does
  // not check for a missing one.
  Looks MakeKind() {
    GameObject* go = Make("enemy-" + GetParam() + "-normal", {-6, 0.2f, 0});
    go->GetComponent<RoomObj>()->activate();
    Steps(2);
    auto find = [&](const char* name) {
      return go->transform().Find(std::string("Body/") + name)->gameObject().GetComponent<Animator>();
    };
    return {go->GetComponent<Enemy>(), find("Main"), find("Death")};
  }
};

TEST_P(CorpseSetUpTest, ADeathSwapsTheBodyForTheCorpseAndARelitRoomShowsTheCorpseAFrameLater) {
  Looks l = MakeKind();
  // A hit worth all the remaining lives kills at once, whatever the kind's life count.
  l.enemy->Hit(l.enemy->lifes, BulletType::Base);
  StepSeconds(1.5f);  // the angry brain's death clip first
  EXPECT_FALSE(l.main->gameObject().activeSelf());
  EXPECT_TRUE(l.death->gameObject().activeInHierarchy());
  EXPECT_EQ(l.death->GetCurrentAnimatorStateInfo().name, "Corpse");

  GameObject& root = l.enemy->gameObject();
  // Switching the root off and on stands for the room going dark and being lit again.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_FALSE(l.death->GetBool("already_dead")) << "the corpse set-up waits one frame";
  Steps(1);
  EXPECT_TRUE(l.death->GetBool("already_dead"));
  EXPECT_FALSE(l.main->gameObject().activeSelf());
  // The flag came one frame after the relight, and the animator needs one more to act on it.
  Steps(1);
  EXPECT_EQ(l.death->GetCurrentAnimatorStateInfo().name, "Corpse") << "no second collapse";
}

// Guards the other side of the relight: the corpse set-up must not run for an enemy that is still
// alive.
TEST_P(CorpseSetUpTest, ALivingEnemyInARelitRoomKeepsItsBody) {
  Looks l = MakeKind();
  GameObject& root = l.enemy->gameObject();
  root.SetActive(false);
  root.SetActive(true);
  Steps(2);
  EXPECT_TRUE(l.main->gameObject().activeInHierarchy());
  EXPECT_FALSE(l.death->gameObject().activeSelf());
}

TEST_P(CorpseSetUpTest, ARebirthAfterARelitCorpseShowsTheBodyAndTheNextDeathCollapsesAgain) {
  Looks l = MakeKind();
  l.enemy->Hit(l.enemy->lifes, BulletType::Base);
  StepSeconds(1.5f);
  GameObject& root = l.enemy->gameObject();
  root.SetActive(false);
  root.SetActive(true);
  Steps(2);
  ASSERT_TRUE(l.death->GetBool("already_dead"));

  l.enemy->Rebirth();
  Steps(1);
  EXPECT_TRUE(l.main->gameObject().activeInHierarchy());
  EXPECT_FALSE(l.death->gameObject().activeSelf());

  l.enemy->Hit(l.enemy->lifes, BulletType::Base);
  // Kinds differ in how long they take to show the corpse, so this waits for it, at most 120
  // frames. A fixed 1.5 seconds as above would miss the collapse, which must be seen while it is
  // still playing.
  for (int i = 0; i < 120 && !l.death->gameObject().activeSelf(); ++i) Step();
  Steps(1);
  EXPECT_FALSE(l.death->GetBool("already_dead"));
  EXPECT_EQ(l.death->GetCurrentAnimatorStateInfo().name, "Dying") << "the relit corpse's pose is gone";
  EXPECT_FALSE(l.main->gameObject().activeSelf());
}

// Each name fills the gap in "enemy-...-normal", so a kind added here needs a shipped template of
// that form.
INSTANTIATE_TEST_SUITE_P(Kinds, CorpseSetUpTest, ::testing::Values("sweety", "angrybrain", "slowboat", "sadslug"));

}  // namespace
