// The unicorn in a walled room, on its shipped template and controller: the charge cycle and its
// timing, what sends it back to idling, its lives from creation, death and rebirth.
#include <gtest/gtest.h>

#include <map>

#include "core/hero/Control.h"
#include "enemies/arena/WalledRoom.h"
#include "enemies/unicorn/Unicorn.h"
#include "enemies/unicorn/UnicornAnimator.h"
#include "platform/core/Time.h"

namespace {
class UnicornTest : public ArenaRoomTest {
 protected:
  Unicorn& MakeUnicorn(const Vector3& at) { return MakeEnemy<Unicorn>("enemy-unicorn-normal", at); }
  /// Steps until the unicorn's body shows `state`; returns the time it took, or a negative one.
  float Until(const Unicorn& u, const std::string& state, float within = 6) {
    const float start = Time::time();
    while (Time::time() - start < within) {
      Step();
      if (State(u, "Body") == state) return Time::time() - start;
    }
    return -1;
  }
};
}  // namespace

TEST_F(UnicornTest, RearsUpChargesToWhereTheHeroStoodBrakesIdlesWandersAndRearsUpAgain) {
  Control& hero = MakeHero({5, 0, 0});
  Unicorn& u = MakeUnicorn({-4, 0, 0});
  Step();
  u.runSpeed = 5;
  u.SetTarget(&hero.transform());
  EXPECT_NEAR(Until(u, "Aggressive", 0.1f), 0.02f, 0.001f) << "the first contact starts at once";
  const float aggressive = Until(u, "Run");
  EXPECT_NEAR(aggressive, u.aggressiveStateDuration, 0.03f);
  hero.transform().SetPosition({5, 0, 4});  // out of the way: the charge goes where the hero stood
  const float run = Until(u, "Braking");
  ASSERT_GT(run, 0);
  EXPECT_NEAR(u.transform().position().x, 5 - u.distanceToStop, 0.15f);
  EXPECT_NEAR(u.transform().position().z, 0, 0.01f);
  EXPECT_NEAR(Until(u, "Idle"), u.brakingDuration, 0.03f);
  EXPECT_NEAR(Until(u, "Walk"), u.idleStateDuration, 0.03f);
  EXPECT_NEAR(Until(u, "Aggressive"), u.walkingDuration, 0.03f);
  EXPECT_EQ(u.target.Get(), &hero.transform());
}

TEST_F(UnicornTest, WallsSendItBackToIdling) {
  // The hero behind a wall when the aggressive state ends: no charge.
  {
    Control& hero = MakeHero({5, 0, 0});
    Unicorn& u = MakeUnicorn({-4, 0, 0});
    Step();
    u.SetTarget(&hero.transform());
    GameObject* wall = MakeWall({0, 1, 0}, {0.4f, 2, 4});
    EXPECT_GT(Until(u, "Idle"), u.aggressiveStateDuration - 0.05f);
    EXPECT_FALSE(u.isRunning);
    Destroy(&u.gameObject());
    Destroy(&hero.gameObject());
    Destroy(wall);
    Step();
  }
  // A charge at a point beyond a wall piece its wall tests do not see ends when it touches the piece.
  {
    Control& hero = MakeHero({5, 0, 0});
    Unicorn& u = MakeUnicorn({-4, 0, 0});
    GameObject* piece = MakeWall({0, 1, 0}, {0.4f, 2, 4});
    u.wallMask = LayerMask(0);  // its wall tests see nothing
    Step();
    u.SetTarget(&hero.transform());
    ASSERT_GT(Until(u, "Run"), 0);
    EXPECT_GT(Until(u, "Idle", 3), 0);
    EXPECT_LT(u.transform().position().x, 0) << "stopped at the piece, short of the point";
    Destroy(piece);
    Destroy(&u.gameObject());
    Destroy(&hero.gameObject());
    Step();
  }
  // Walled in all round: idle follows idle, it never wanders.
  {
    Unicorn& u = MakeUnicorn({0, 0, 0});
    MakeWall({0, 1, 1.5f}, {4, 2, 0.5f});
    MakeWall({0, 1, -1.5f}, {4, 2, 0.5f});
    MakeWall({1.5f, 1, 0}, {0.5f, 2, 4});
    MakeWall({-1.5f, 1, 0}, {0.5f, 2, 4});
    Step();
    u.transform().GetComponentInChildren<UnicornAnimator>()->PlayIdle();
    std::map<std::string, int> seen;
    for (int i = 0; i < 400; ++i) {
      Step();
      ++seen[State(u, "Body")];
    }
    EXPECT_EQ(seen.count("Walk"), 0u);
    EXPECT_FALSE(u.isWalking);
  }
}

TEST_F(UnicornTest, CountsAsAliveFromCreationSoARoomOfUnicornsIsNotClearOnEntry) {
  GameObject* u = Make("enemy-unicorn-armored", {0, 0, 0});
  // Before its first frame, when a room lit in the same call first checks its enemies.
  EXPECT_TRUE(u->GetComponent<Unicorn>()->isAlive());
  EXPECT_EQ(u->GetComponent<Unicorn>()->curLifes, 4);
}

TEST_F(UnicornTest, DeathLeavesEveryStateAtOnceAndARebirthStartsTheCycleAgain) {
  Control& hero = MakeHero({5, 0, 0});
  for (const char* state : {"Idle", "Aggressive", "Run", "Braking", "Walk", "Hit"}) {
    SCOPED_TRACE(state);
    Unicorn& u = MakeUnicorn({-4, 0, 0});
    Step();
    u.transform().Find("Body")->gameObject().GetComponent<Animator>()->Play(state);
    u.Hit(10, BulletType::Base);
    Step();
    EXPECT_EQ(State(u, "Body"), "Dying");
    EXPECT_FALSE(u.enabled());
    Destroy(&u.gameObject());
    Step();
  }

  Unicorn& u = MakeUnicorn({-4, 0, 0});
  Step();
  u.SetTarget(&hero.transform());
  EXPECT_TRUE(u.sawPlayer);
  u.Hit(10, BulletType::Base);
  EXPECT_FALSE(u.sawPlayer);
  EXPECT_FALSE(u.target);
  Steps(60);
  EXPECT_EQ(State(u, "Body"), "Dead");
  // The corpse lies down again a frame after its room comes back.
  u.gameObject().SetActive(false);
  u.gameObject().SetActive(true);
  Steps(2);
  EXPECT_EQ(State(u, "Body"), "Dead");

  u.Rebirth();
  EXPECT_TRUE(u.enabled());
  EXPECT_EQ(u.curLifes, u.lifes);
  Step();
  EXPECT_EQ(State(u, "Body"), "Idle");
  u.SetTarget(&hero.transform());  // the radar notices the hero again
  EXPECT_TRUE(u.sawPlayer) << "the aggressive sound plays again";
  EXPECT_NEAR(Until(u, "Aggressive", 0.1f), 0.02f, 0.001f);
}

TEST_F(UnicornTest, AStateTriggerRestartsTheStateAlreadyPlayingSoNoTriggerIsLeftToFireLater) {
  Unicorn& u = MakeUnicorn({0, 0, 0});
  Step();
  Animator& body = *u.transform().Find("Body")->gameObject().GetComponent<Animator>();
  for (const char* state : {"Idle", "Aggressive", "Run", "Braking", "Walk", "Hit"}) {
    SCOPED_TRACE(state);
    body.Play(state);
    Steps(10);
    std::string trigger = state;
    trigger[0] = static_cast<char>(std::tolower(trigger[0]));
    body.SetTrigger(trigger);
    Step();
    EXPECT_FALSE(body.GetTrigger(trigger));
    EXPECT_EQ(body.GetCurrentAnimatorStateInfo().name, state);
    EXPECT_LT(body.GetCurrentAnimatorStateInfo().normalizedTime * body.GetCurrentAnimatorStateInfo().length, 0.05f);
  }
}
