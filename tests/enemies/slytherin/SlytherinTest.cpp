// The slytherin in a walled room with its shipped template and controller: the whole burrowing cycle,
// walls ahead and in the line of fire, the trip when every way is blocked, poison while buried, hits,
// death, rebirth, and a radar entry while underground.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "enemies/slytherin/Slytherin.h"
#include "enemies/slytherin/SlytherinAnimController.h"
#include "enemies/slytherin/SlytherinState.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/services/Random.h"
#include "progression/SaveMeSystem.h"
#include "../WalledRoom.h"

namespace {
class SlytherinTest : public WalledRoomTest {
 protected:
  Slytherin& MakeSlytherin(const Vector3& at) { return Spawn<Slytherin>("enemy-slytherin-normal", at); }
  /// The name of the current state's object ("" for none).
  static std::string StateOf(const Slytherin& s) { return s.currentState ? s.currentState->gameObject().name : ""; }
  /// Bullets fired so far (a bullet ends on what it meets, so the live ones are not enough).
  int Bullets() {
    Watch();
    return static_cast<int>(fired_.size());
  }
  void Watch() {
    for (SlytherinBullet* b : Live<SlytherinBullet>()) fired_.insert(b->GetInstanceID());
  }
  bool Buried(const Slytherin& s) { return !s.hitBoxCollider->enabled() && !s.solidCollider->enabled(); }

  /// Runs until the state changes; returns the new state's name and adds the time spent to `clock`.
  std::string NextState(Slytherin& s, float& clock, float limit = 6) {
    const std::string from = StateOf(s);
    for (float t = 0; t < limit; t += 0.02f) {
      Step(1);
      Watch();
      clock += 0.02f;
      if (StateOf(s) != from) return StateOf(s);
    }
    return from + " (stuck)";
  }

 private:
  std::set<std::uint64_t> fired_;
};
}  // namespace

TEST_F(SlytherinTest, TheWholeCycleWithATarget) {
  Room(20);
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  EXPECT_EQ(StateOf(s), "Idle");
  // Noticed at once (the reaction takes 0 s); underground 6 units along the third free direction (right).
  Random::Script({0, 6, 2});
  MakeHero({0, 0, 8});

  float clock = 0;
  EXPECT_EQ(NextState(s, clock), "Walking");
  clock = 0;
  EXPECT_EQ(NextState(s, clock), "Shooting");
  EXPECT_NEAR(clock, 3, 0.05f) << "walks for walkTime";
  EXPECT_NEAR(s.transform().position().z, 3 * s.speed, 0.1f) << "toward the hero at its own speed";
  clock = 0;
  EXPECT_EQ(NextState(s, clock), "Hiding");
  EXPECT_EQ(Bullets(), 1) << "the attack clip's event fired one bullet";
  const Vector3 dug = s.transform().position();
  EXPECT_EQ(NextState(s, clock), "Underground");
  EXPECT_TRUE(Buried(s));
  EXPECT_TRUE(s.animController->undrgrndFX->activeSelf()) << "the mound shows";
  clock = 0;
  EXPECT_EQ(NextState(s, clock), "Showing");
  const Vector3 moved = s.transform().position() - dug;
  EXPECT_NEAR(moved.x, 6, 0.15f);
  EXPECT_NEAR(moved.z, 0, 1e-3f);
  EXPECT_NEAR(clock, 6.0f / 7, 0.05f) << "7 units a second";
  EXPECT_TRUE(log.Contains("surfaces"));
  EXPECT_EQ(NextState(s, clock), "Shooting");
  EXPECT_FALSE(Buried(s)) << "surfacing switches the colliders back on";
  EXPECT_FALSE(s.animController->undrgrndFX->activeSelf());
  clock = 0;
  EXPECT_EQ(NextState(s, clock), "Resting") << "after surfacing the shot is followed by rest";
  EXPECT_EQ(Bullets(), 2);
  clock = 0;
  EXPECT_EQ(NextState(s, clock), "Walking");
  EXPECT_NEAR(clock, 1, 0.05f) << "rests for restTime";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SlytherinTest, WallsAheadAndInTheLineOfFire) {
  struct Case {
    const char* what;
    float wallAt;  // distance of the wall's face along the way to the hero
    bool fromShowing;
    const char* after;
  } const cases[] = {
      {"a wall within a unit ends the walk at once", 0.8f, false, "Hiding"},
      {"blocked after walking: no shot, then hiding", 2, false, "Hiding"},
      {"blocked after surfacing: no shot, then rest", 2, true, "Resting"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const Vector3 at(100.0f * ++n, 0, 0);
    Wall(at + Vector3(0, 0, c.wallAt + 0.25f), {6, 2, 0.5f});
    Slytherin& s = MakeSlytherin(at);
    Step(1);
    if (c.fromShowing) {
      s.playerRadar->gameObject().SetActive(false);
    } else {
      Random::Script({0});
    }
    Control& hero = MakeHero(at + Vector3(0, 0, 6));
    float clock = 0;
    if (c.fromShowing) {
      // Buried and about to come up.
      s.SetTargetImmediately(&hero.transform());
      s.animController->anim->Play("Underground");
      s.SetState(s.showingState.Get());
    } else {
      ASSERT_EQ(NextState(s, clock), "Walking") << c.what;
      clock = 0;
    }
    ASSERT_EQ(NextState(s, clock), "Shooting") << c.what;
    if (c.wallAt < 1) {
      EXPECT_LT(clock, 0.05f) << c.what;
    }
    clock = 0;
    EXPECT_EQ(NextState(s, clock), c.after) << c.what;
    EXPECT_NEAR(clock, 0.5f, 0.05f) << c.what;
    EXPECT_EQ(Bullets(), 0) << c.what;
    // Left alone it would surface somewhere in sight and fire into the next case.
    Destroy(&s.gameObject());
    Destroy(&hero.gameObject());
    Step(1);
  }
}

TEST_F(SlytherinTest, TheLastChanceLeavesTheCycleWithoutShots) {
  Room(20);
  SaveMeSystem::isActive = true;
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  Random::Script({0});
  MakeHero({0, 0, 8});
  float clock = 0;
  ASSERT_EQ(NextState(s, clock), "Walking");
  ASSERT_EQ(NextState(s, clock), "Shooting");
  EXPECT_EQ(NextState(s, clock), "Hiding");
  EXPECT_EQ(Bullets(), 0);
  SaveMeSystem::isActive = false;
}

TEST_F(SlytherinTest, WalledInOnEverySideItWaitsOutTheTripWhereItIs) {
  Room(2);
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  Random::Script({7});
  s.SetState(s.walkingUndergroundState.Get());
  EXPECT_TRUE(log.Contains("Walls is everywhere! O_O"));
  float clock = 0;
  EXPECT_EQ(NextState(s, clock), "Showing");
  EXPECT_NEAR(clock, 1, 0.05f) << "7 units at 7 a second";
  EXPECT_LT(s.transform().position().magnitude(), 1e-3f);
}

TEST_F(SlytherinTest, PoisonTakesOnlyAboveGround) {
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  s.SetActiveColliders(false);
  s.HitDelay(1, 0.2f, BulletType::Poision);
  StepSeconds(0.4f);
  EXPECT_EQ(s.curLifes, s.lifes) << "buried: ignored";
  s.SetActiveColliders(true);
  s.HitDelay(1, 0.2f, BulletType::Poision);
  StepSeconds(0.4f);
  EXPECT_EQ(s.curLifes, s.lifes - 1);
}

TEST_F(SlytherinTest, AHitSendsItUndergroundThroughTheHitClip) {
  Room(20);
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  Random::Script({0, 6, 0});
  MakeHero({0, 0, 8});
  float clock = 0;
  ASSERT_EQ(NextState(s, clock), "Walking");
  Step(5);
  s.Hit(1, BulletType::Base);
  EXPECT_EQ(StateOf(s), "");
  for (SlytherinState* st : {s.idleState.Get(), s.walkingState.Get(), s.shootingState.Get(), s.hideState.Get(),
                             s.walkingUndergroundState.Get(), s.showingState.Get(), s.restingState.Get()}) {
    EXPECT_FALSE(st->gameObject().activeSelf()) << st->gameObject().name;
  }
  EXPECT_EQ(NextState(s, clock), "Underground");
  EXPECT_NEAR(clock, 0.4f, 0.05f) << "the hit clip's end";
  EXPECT_TRUE(Buried(s));
  EXPECT_EQ(NextState(s, clock), "Showing") << "the hit does not leave it buried for good";
}

TEST_F(SlytherinTest, DeathEndsTheCycleAndRebirthRestsThenTargetsAgain) {
  Room(20);
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  // Noticed, and killed before the reaction comes: a dead slytherin never walks.
  Random::Script({0.5f});
  Control& hero = MakeHero({0, 0, 8});
  Step(2);
  ASSERT_TRUE(s.target);
  s.Hit(s.lifes, BulletType::Base);
  ASSERT_TRUE(s.isDead());
  StepSeconds(1);
  EXPECT_EQ(StateOf(s), "");
  EXPECT_EQ(s.animController->anim->GetCurrentAnimatorStateInfo().name, "Dead");
  s.SetState(s.walkingState.Get());
  EXPECT_EQ(StateOf(s), "") << "walking is for the living";

  Random::Script({0});
  s.Rebirth();
  EXPECT_EQ(StateOf(s), "Resting");
  EXPECT_EQ(s.curLifes, s.lifes);
  ASSERT_TRUE(s.target) << "the radar's scan finds the hero again";
  EXPECT_LT(Vector3::Distance(s.target->position(), hero.transform().position()), 1e-3f);
  float clock = 0;
  EXPECT_EQ(NextState(s, clock), "Walking");
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(SlytherinTest, WalkingWithoutATargetGoesBackToIdle) {
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  s.SetState(s.walkingState.Get());
  Step(1);
  EXPECT_EQ(StateOf(s), "Idle");
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(SlytherinTest, ARadarEntryWhileBuriedSurfacesItInsteadOfLockingIt) {
  Room(20);
  Slytherin& s = MakeSlytherin({0, 0, 0});
  Step(1);
  Random::Script({0, 8, 2});
  Control& hero = MakeHero({0, 0, 8});
  float clock = 0;
  ASSERT_EQ(NextState(s, clock), "Walking");
  ASSERT_EQ(NextState(s, clock), "Shooting");
  ASSERT_EQ(NextState(s, clock), "Hiding");
  ASSERT_EQ(NextState(s, clock), "Underground");
  // The hero steps out of the radar and back in while the slytherin is buried.
  Random::Script({0});
  s.SetTarget(&hero.transform());
  ASSERT_EQ(NextState(s, clock), "Walking");
  // Wherever the animator is, the cycle goes on: within a few seconds it digs in again.
  ASSERT_TRUE(RunUntil([&] { return StateOf(s) == "Hiding"; }, 7)) << "stuck in " << StateOf(s);
  EXPECT_TRUE(RunUntil([&] { return StateOf(s) == "Underground"; }, 3)) << "stuck in " << StateOf(s);
}
