// The slytherin's shipped animator controller against what its code needs: each clip event after the
// parameter that leads to it, death out of every living state at once, and the corpse pose kept when
// its room lights again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/slytherin/Slytherin.h"
#include "enemies/slytherin/SlytherinAnimController.h"
#include "platform/animation/Animator.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "../WalledRoom.h"
#include "support/ContentFolder.h"

namespace {
/// Writes down the slytherin's clip events as they arrive.
class SlytherinEventLog : public Component {
 public:
  // In order of arrival. Tests clear it just before the change they examine, so events from
  // entering the starting state do not count.
  std::vector<std::string> events;
  void ShotTrigger() { events.push_back("ShotTrigger"); }
  void Disappeared() { events.push_back("Disappeared"); }
  void Appeared() { events.push_back("Appeared"); }
  void ActivateTriggers() { events.push_back("ActivateTriggers"); }
  void DeactivateTriggers() { events.push_back("DeactivateTriggers"); }
  static void Describe(Fields<SlytherinEventLog>& f) {
    // Clip events reach the log by these names, which must match the ones in the controller's
    // clips.
    f.Bind("ShotTrigger", &SlytherinEventLog::ShotTrigger);
    f.Bind("Disappeared", &SlytherinEventLog::Disappeared);
    f.Bind("Appeared", &SlytherinEventLog::Appeared);
    f.Bind("ActivateTriggers", &SlytherinEventLog::ActivateTriggers);
    f.Bind("DeactivateTriggers", &SlytherinEventLog::DeactivateTriggers);
  }
};
REGISTER_COMPONENT(SlytherinEventLog, "SlytherinEventLog");

using Events = std::vector<std::string>;

// Gives the shipped controller to a bare object with an event log in place of the Slytherin
// component, so parameters can be set freely and nothing reacts to the events. Only the corpse
// test spawns the real enemy, because there its own code has to restore the pose.
class SlytherinControllerTest : public WalledRoomTest {
 protected:
  SlytherinControllerTest() {
    GameObject* go = GameObject::Create("Slytherin look");
    anim = go->AddComponent<Animator>();
    anim->SetController(Assets::Get<AnimatorController>("slytherin"));
    events = go->AddComponent<SlytherinEventLog>();
  }
  std::string State() const { return anim->GetCurrentAnimatorStateInfo().name; }
  Animator* anim = nullptr;
  SlytherinEventLog* events = nullptr;
};
}  // namespace

// The whole list is compared, so a missing, doubled or swapped event fails. A hit from Idle, for
// instance, must give DeactivateTriggers, then Disappeared, and end in Underground.
TEST_F(SlytherinControllerTest, EachEventFollowsItsParameter) {
  struct Case {
    const char* from;
    const char* trigger;  // or a bool set true, for "walk"
    Events expected;
    const char* ends;
  } const cases[] = {
      {"Idle", "attack", {"ShotTrigger"}, "Idle"},
      {"Walk", "attack", {"ShotTrigger"}, "Idle"},
      {"Idle", "disappear", {"DeactivateTriggers", "Disappeared"}, "Underground"},
      {"Underground", "appear", {"ActivateTriggers", "Appeared"}, "Idle"},
      {"Idle", "hit", {"DeactivateTriggers", "Disappeared"}, "Underground"},
      {"Walk", "hit", {"DeactivateTriggers", "Disappeared"}, "Underground"},
      // Told to walk or to attack while buried, it comes up first.
      {"Underground", "walk", {"ActivateTriggers", "Appeared"}, "Walk"},
      {"Underground", "attack", {"ActivateTriggers", "Appeared"}, "Idle"},
  };
  for (const Case& c : cases) {
    anim->SetController(anim->controller());  // back to the defaults
    anim->Play(c.from);
    // Walk depends on this bool; without it the step below could already carry the animator out of
    // the state under test.
    if (std::string(c.from) == "Walk") anim->SetBool("walk", true);
    Step(1);
    events->events.clear();
    if (std::string(c.trigger) == "walk") {
      anim->SetBool("walk", true);
    } else {
      anim->SetTrigger(c.trigger);
      // Lowered for each trigger, which is why an attack begun in Walk is expected to end in Idle
      // and not in Walk again.
      anim->SetBool("walk", false);
    }
    StepSeconds(1.5f);
    EXPECT_EQ(events->events, c.expected) << c.from << " + " << c.trigger;
    EXPECT_EQ(State(), c.ends) << c.from << " + " << c.trigger;
  }
}

// The list includes the passing states such as Dig and Surface, where a clip with events still
// ahead is cut short.
TEST_F(SlytherinControllerTest, DeathLeavesEveryLivingStateAtOnce) {
  for (const char* state : {"Idle", "Walk", "Attack", "Dig", "Underground", "Surface", "Hit", "Reviving"}) {
    anim->SetController(anim->controller());
    anim->Play(state);
    Step(1);
    events->events.clear();
    // The bool and the trigger are set together, before the competing hit.
    anim->SetBool(SlytherinAnimController::IS_ALIVE_BOOLEAN, false);
    anim->SetTrigger("death");
    anim->SetTrigger("hit");  // a hit in the same frame must not win
    // A single step is allowed, so the way to Dying may not wait for the current clip to end.
    Step(1);
    EXPECT_EQ(State(), "Dying") << "from " << state;
    StepSeconds(1.5f);
    // The message calls front() on the list, which is sound because it is evaluated only on
    // failure, when the list holds something.
    EXPECT_TRUE(events->events.empty()) << "from " << state << ": " << events->events.front();
    EXPECT_EQ(State(), "Dead") << "from " << state;
  }
}

TEST_F(SlytherinControllerTest, ACorpseStaysACorpseWhenItsRoomLightsAgain) {
  Slytherin& s = Spawn<Slytherin>("enemy-slytherin-normal", {20, 0, 0});
  Step(2);
  // A hit for the full number of lives kills at once, and 1.5 s then carries the animator through
  // Dying to Dead.
  s.Hit(s.lifes, BulletType::Base);
  StepSeconds(1.5f);
  Animator& real = *s.animController->anim;
  ASSERT_EQ(real.GetCurrentAnimatorStateInfo().name, "Dead");
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  // Looked at after one step and again after a second: the first catches a living pose flashing
  // up, the later one a pose that does not last.
  Step(1);
  EXPECT_EQ(real.GetCurrentAnimatorStateInfo().name, "Dead") << "dead from the first frame";
  StepSeconds(1);
  EXPECT_EQ(real.GetCurrentAnimatorStateInfo().name, "Dead");

  // A living slytherin comes back alive.
  Slytherin& alive = Spawn<Slytherin>("enemy-slytherin-normal", {-20, 0, 0});
  Step(2);
  // The counterpart: the same switch on a living slytherin must not bring up the corpse pose.
  alive.gameObject().SetActive(false);
  alive.gameObject().SetActive(true);
  StepSeconds(0.5f);
  EXPECT_EQ(alive.animController->anim->GetCurrentAnimatorStateInfo().name, "Idle");
}

namespace {
class SlytherinContentTest : public ContentFolderTest {};
}  // namespace

TEST_F(SlytherinContentTest, AMissingBulletTemplateIsAFaultNamingIt) {
  // The template has a Slytherin without a bulletPref; the error has to name the file, the object
  // 'S' and the field.
  Write("templates/no-bullet.json", R"({"name": "S", "components": [{"type": "Slytherin"}]})");
  EXPECT_NE(TemplateError("no-bullet").find("no-bullet.json: 'S' > Slytherin.bulletPref"), std::string::npos)
      << TemplateError("no-bullet");
}
