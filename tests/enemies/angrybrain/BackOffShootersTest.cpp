// The angry brain and the slowboat side by side in a walled room, from their shipped templates: when they
// back off, how long, what a shot does to a back-off, and a hit during the slowboat's shot.
#include <string>
#include <vector>

#include "enemies/ShooterRoom.h"
#include "enemies/angrybrain/AngryBrain.h"
#include "enemies/slowboat/Slowboat.h"
#include "enemies/slowboat/SlowboatAnimTrigger.h"
#include "platform/services/Random.h"

namespace {

/// What the test reads and sets on either kind.
struct Shooter {
  // These pointers reach into the live enemy's own fields: writing through them changes the enemy,
  // and they must not be used once it is destroyed.
  Enemy* enemy = nullptr;
  bool* isRandomWalk = nullptr;
  float* timer = nullptr;
  float* randomWalkTime = nullptr;
  float* shootingPeriod = nullptr;
  float* speed = nullptr;
  Vector3* direction = nullptr;
};

class BackOffShootersTest : public ShooterRoomTest, public ::testing::WithParamInterface<std::string> {
 protected:
  Shooter Make(const Vector3& at = {-6, 0.2f, 0}) {
    Shooter s;
    if (GetParam() == "angrybrain") {
      auto& a = Place<AngryBrain>("enemy-angrybrain-normal", at);
      // The values fill Shooter by position. Several neighbours share a type, so a swapped pair
      // would still compile and silently read the wrong field.
      s = {&a, &a.isRandomWalk, &a.timer, &a.randomWalkTime, &a.shootingPeriod, &a.speed, &a.direction};
    } else {
      auto& b = Place<Slowboat>("enemy-slowboat-normal", at);
      s = {&b, &b.isRandomWalk, &b.timer, &b.randomWalkTime, &b.shootingPeriod, &b.speed, &b.direction};
    }
    return s;
  }
};

TEST_P(BackOffShootersTest, TheHeroAtExactlyTheMoveDistanceStartsABackOff) {
  // The limit of 10 is inclusive: a back-off starts at 10 and not at 10.01.
  for (const float d : {10.f, 10.01f}) {
    Shooter s = Make();
    // Without whole-numbered, fixed positions, settling and rounding could blur the 0.01 between
    // the two cases.
    Pin(*s.enemy);
    Control& hero = HeroBeside(*s.enemy, d);
    s.enemy->SetTargetImmediately(&hero.transform());
    Steps(1);
    EXPECT_EQ(*s.isRandomWalk, d <= 10) << "the hero at " << d;
    ::Destroy(&s.enemy->gameObject());
    ::Destroy(&hero.gameObject());
    // Lets both objects go before the next pair is placed on the same spot.
    Steps(1);
  }
}

TEST_P(BackOffShootersTest, AnAttackTurnsTheBackOffTowardTheHeroAndAShotEndsItForTheAngryBrainOnly) {
  Shooter s = Make();
  *s.randomWalkTime = 30;  // no back-off ends by its length here
  // At 8 the hero is inside the move distance of 10, so the back-off starts at once.
  Control& hero = HeroBeside(*s.enemy, 8);
  s.enemy->SetTargetImmediately(&hero.transform());
  Steps(1);
  ASSERT_TRUE(*s.isRandomWalk);
  ASSERT_LT(s.direction->x, 0) << "backing away from the hero on its right";
  *s.timer = *s.shootingPeriod - 0.05f;
  // The shot comes from the attack's animation, some frames after the timer runs out, so the loop
  // stops at the first logged shot, or after 100 steps.
  for (int i = 0; i < 100 && Logged("shoots") == 0; ++i) Steps(1);
  ASSERT_EQ(Logged("shoots"), 1) << "the attack's animation fires one bullet";
  // The angry brain's back-off ends with the shot, while the slowboat's goes on in its new
  // direction.
  EXPECT_EQ(*s.isRandomWalk, GetParam() == "slowboat");
  EXPECT_GT(s.direction->x, 0) << "the rest of the back-off heads for the hero";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BackOffShootersTest, ::testing::Values("angrybrain", "slowboat"));

using SlowboatTest = ShooterRoomTest;

TEST_F(SlowboatTest, ABackOffLastsADrawnLengthFromNoneToOneSecondMoreThanSet) {
  struct Case {
    float drawn;
    float length;
  };
  // With 0.5 set, the length runs from 0 to 1.5. A draw of -0.5 is held to 0 and one of 9 to 1.5,
  // while 0.7 passes unchanged.
  for (const Case c : std::vector<Case>{{-0.5f, 0}, {0.7f, 0.7f}, {1.5f, 1.5f}, {9.f, 1.5f}}) {
    auto& b = Place<Slowboat>("enemy-slowboat-normal", {-6, 0.2f, 0});
    b.randomWalkTime = 0.5f;
    Control& hero = HeroBeside(b, 5);
    Steps(1);
    b.SetTargetImmediately(&hero.transform());
    Random::Script({0, c.drawn});  // the bearing, then the length
    Steps(1);
    ASSERT_TRUE(b.isRandomWalk);
    EXPECT_FLOAT_EQ(b.rWalkTime, c.length) << "drawn " << c.drawn;
    ::Destroy(&b.gameObject());
    ::Destroy(&hero.gameObject());
    Steps(1);
  }
}

TEST_F(SlowboatTest, AHitDuringItsShotLetsItMoveAtOnce) {
  auto& b = Place<Slowboat>("enemy-slowboat-normal", {-6, 0.2f, 0});
  // Beyond the move distance of 10, so no back-off mixes with the movement measured here.
  Control& hero = HeroBeside(b, 14);
  b.SetTargetImmediately(&hero.transform());
  // A full timer makes the attack start on the next step.
  b.timer = b.shootingPeriod;
  Steps(1);
  ASSERT_TRUE(b.animator->isShooting());
  Steps(1);  // the attack's own frame still walked
  const Vector3 still = b.transform().position();
  Steps(3);
  EXPECT_NEAR(Vector3::Distance(b.transform().position(), still), 0, 0.005f) << "it stands while it shoots";
  b.Hit(1, BulletType::Base);
  EXPECT_FALSE(b.animator->isShooting());
  Steps(3);
  // The hero is to the right, so moving on means a growing x.
  EXPECT_GT(b.transform().position().x, still.x + 0.01f);
}

TEST_F(SlowboatTest, TheShotEventWithoutATargetFiresNothing) {
  auto& b = Place<Slowboat>("enemy-slowboat-normal", {-6, 0.2f, 0});
  // Calls the clip event's handler directly, as when a target is lost between the start of the
  // attack and its event.
  b.animator->Handle_SlowbotShoted();
  Steps(1);
  EXPECT_EQ(Logged("shoots"), 0);
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
