// The tank in a walled room: keeping out of the hero's row and column, the walk bounded by its wall rays,
// the attack and its eight-way volley, the mines of its death, and the mines themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/Directions.h"
#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "enemies/slytherin/Slytherin.h"
#include "enemies/tank/Tank.h"
#include "enemies/tank/TankAnimController.h"
#include "enemies/tank/TankMine.h"
#include "platform/animation/Animator.h"
#include "platform/services/Random.h"
#include "progression/KillReward.h"
#include "progression/SaveMeSystem.h"
#include "../WalledRoom.h"

namespace {
class TankTest : public WalledRoomTest {
 protected:
  /// A tank that fights `hero` from the start; its radar is off, so no draw is spent on noticing.
  Tank& MakeTank(const Vector3& at, Transform* hero) {
    Tank& tank = Spawn<Tank>("enemy-tank-normal", at);
    tank.playerRadar->gameObject().SetActive(false);
    tank.SetTargetImmediately(hero);
    return tank;
  }
  /// An enemy that only stands there: a slytherin with its radar and its drops taken away.
  Enemy& Bystander(const Vector3& at) {
    Slytherin& s = Spawn<Slytherin>("enemy-slytherin-normal", at);
    s.playerRadar->gameObject().SetActive(false);
    Destroy(s.GetComponent<KillReward>());
    return s;
  }
  int Mines() { return static_cast<int>(Live<TankMine>().size()); }
  void ClearMines() {
    for (TankMine* m : Live<TankMine>()) Destroy(&m->gameObject());
    Step(1);
  }
};

bool IsAxis(const Vector3& d, const Vector3& axis) {
  return std::abs(std::abs(Vector3::Dot(d, axis)) - 1) < 1e-5f && std::abs(d.y) < 1e-5f;
}
}  // namespace

TEST_F(TankTest, DrivesOutOfTheHerosColumnOrRowAlongOneAxis) {
  Control& hero = MakeHero({0, 0, 8});
  Tank& tank = MakeTank({0, 0, 0}, &hero.transform());
  struct Case {
    Vector3 hero;
    std::vector<float> draws;
    bool moves;
    Vector3 axis;
  } const cases[] = {
      {{1.5f, 0, 8}, {}, false, {}},                // on the band's edge: not in the column
      {{-1.5f, 0, 8}, {}, false, {}},
      {{1.49f, 0, 8}, {7, 0}, true, Vector3::right()},
      {{8, 0, -1.49f}, {7, 0}, true, Vector3::forward()},
      {{0.5f, 0, 0.5f}, {1, 7, 0}, true, Vector3::right()},  // in both: the draw picks the column
      {{0.5f, 0, 0.5f}, {0, 7, 0}, true, Vector3::forward()},
  };
  for (const Case& c : cases) {
    tank.isMoving = false;
    hero.transform().SetPosition(c.hero);
    Random::Script(c.draws);
    Step(1);
    EXPECT_EQ(tank.isMoving, c.moves) << "hero at " << c.hero.x << ", " << c.hero.z;
    if (c.moves) {
      EXPECT_TRUE(IsAxis(tank.moveDirection, c.axis)) << "hero at " << c.hero.x << ", " << c.hero.z;
    }
    EXPECT_EQ(Random::scriptedLeft(), 0u);
  }
}

TEST_F(TankTest, WallRaysBoundTheWalk) {
  struct Case {
    const char* what;
    float left, right;  // distance of a wall face on each side, 0 for none
    bool row;           // the hero in the tank's row: forward (as "left") and back (as "right")
    std::vector<float> draws;
    bool moves;
    Vector3 direction;
    float walk;
  } const cases[] = {
      {"wall 5.5 left: the bounds cross, low end", 5.5f, 0, false, {7, 0, 0}, true, Vector3::left(), 3.5f},
      {"wall 5.5 left: high end, right chosen", 5.5f, 0, false, {7, 100, 1}, true, Vector3::right(), 5},
      {"walls 1 left, 3 right: no move", 1, 3, false, {7}, false, {}, 0},
      {"both rays hit: the second sets the distance", 6, 9.5f, false, {7, 4.5f, 7.5f, 0}, true, Vector3::left(), 7.5f},
      {"forward wall under 7 blocks forward", 6.5f, 0, true, {7}, true, Vector3::back(), 10},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case in its own corner of the world, far from the others' walls.
    const Vector3 at(100.0f * ++n, 0, 0);
    const Vector3 side = c.row ? Vector3::forward() : Vector3::left();
    const Vector3 across = c.row ? Vector3::right() : Vector3::forward();
    auto wall = [&](float face, const Vector3& dir) {
      Wall(at + dir * (face + 0.5f), c.row ? Vector3(20, 2, 1) : Vector3(1, 2, 20));
    };
    if (c.left > 0) wall(c.left, side);
    if (c.right > 0) wall(c.right, side * -1);
    Control& hero = MakeHero(at + across * 8);
    Tank& tank = MakeTank(at, &hero.transform());
    Random::Script(c.draws);
    Step(1);
    EXPECT_EQ(tank.isMoving, c.moves) << c.what;
    EXPECT_EQ(Random::scriptedLeft(), 0u) << c.what;
    if (c.moves) {
      EXPECT_TRUE(IsAxis(tank.moveDirection, c.direction) && Vector3::Dot(tank.moveDirection, c.direction) > 0)
          << c.what;
      EXPECT_FLOAT_EQ(tank.walkDistance, c.walk) << c.what;
    }
    // A tank that cannot move draws again every frame: out of the way of the next case's draws.
    Destroy(&tank.gameObject());
    Step(1);
  }
}

TEST_F(TankTest, AWalkEndsAfterItsDistance) {
  Wall({-6, 0, 0}, {1, 2, 20});  // face 5.5 to the left
  Control& hero = MakeHero({0, 0, 8});
  Tank& tank = MakeTank({0, 0, 0}, &hero.transform());
  Random::Script({7, 0, 0});  // 3.5 units, to the left
  Step(1);
  ASSERT_TRUE(tank.isMoving);
  hero.transform().SetPosition({0, 0, 30});  // out of the way, so no new move begins
  ASSERT_TRUE(RunUntil([&] { return !tank.isMoving; }, 5));
  EXPECT_NEAR(tank.transform().position().x, -3.5f, 0.1f);
  EXPECT_FALSE(tank.anim->mainAnim->GetBool("walk"));
}

TEST_F(TankTest, AttacksOnlyInRangeInSightAndOutsideTheLastChance) {
  struct Case {
    const char* what;
    Vector3 hero;
    bool wall, lastChance, attacks;
  } const cases[] = {
      {"at 20: out of range", {12, 0, 16}, false, false, false},
      {"just inside 20", {12, 0, 15.9f}, false, false, true},
      {"behind a wall", {6, 0, 6}, true, false, false},
      {"during the last chance", {6, 0, 6}, false, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const Vector3 at(0, 0, 100.0f * ++n);
    if (c.wall) Wall(at + Vector3(3, 0, 3), {3, 2, 0.5f});
    SaveMeSystem::isActive = c.lastChance;
    Control& hero = MakeHero(at + c.hero);
    Tank& tank = MakeTank(at, &hero.transform());
    StepSeconds(2.02f);
    EXPECT_EQ(tank.isAttacking, c.attacks) << c.what;
    EXPECT_LT(tank.timer, 0.1f) << c.what << ": the timer restarts either way";
  }
  SaveMeSystem::isActive = false;
}

TEST_F(TankTest, TheAttackFiresEightBulletsInOrderAndEndsTheMove) {
  Control& hero = MakeHero({6, 0, 8});
  Tank& tank = MakeTank({0, 0, 0}, &hero.transform());
  tank.isMoving = true;
  tank.walkDistance = 100;
  tank.moveDirection = Vector3::left();
  ASSERT_TRUE(RunUntil([&] { return tank.isAttacking; }, 2.1f));
  const float lock = tank.anim->GetAttackTIme();
  EXPECT_FLOAT_EQ(lock, 0.8f);
  ASSERT_TRUE(RunUntil([&] { return !Live<TankBullet>().empty(); }, 1));
  const auto bullets = Live<TankBullet>();
  ASSERT_EQ(bullets.size(), 8u);
  const auto eight = Directions::EightDirections();
  for (std::size_t i = 0; i < 8; ++i) {
    const Vector3 f = bullets[i]->transform().forward();
    EXPECT_LT(Vector3::Distance(f, eight[i].normalized()), 1e-4f) << "bullet " << i;
  }
  EXPECT_FALSE(tank.isMoving);
  EXPECT_EQ(tank.curWalkDistance, 0);
  EXPECT_TRUE(log.Contains("fires a volley of 8"));
  EXPECT_TRUE(tank.isAttacking) << "the attack holds the tank for the clip's length";
  StepSeconds(lock / 2 + 0.05f);
  EXPECT_FALSE(tank.isAttacking);
}

TEST_F(TankTest, MinesTakeDistinctFreeDirections) {
  Control& hero = MakeHero({0, 0, 40});
  Tank& open = MakeTank({0, 0, 0}, &hero.transform());
  struct Case {
    float r;
    int mines;
  } const counts[] = {{49.99f, 3}, {50, 2}, {79.99f, 2}, {80, 1}};
  for (const Case& c : counts) {
    // The count, then one pick per mine among the directions left.
    Random::Script({c.r, 7, 0, 7, 0, 7});
    open.ShotMines();
    EXPECT_EQ(Mines(), c.mines) << "r " << c.r;
    Step(2);
    const auto mines = Live<TankMine>();
    for (std::size_t i = 0; i < mines.size(); ++i) {
      for (std::size_t j = i + 1; j < mines.size(); ++j) {
        const Vector3 a = mines[i]->rb->velocity(), b = mines[j]->rb->velocity();
        EXPECT_LT(Vector3::Dot(Vector3(a.x, 0, a.z).normalized(), Vector3(b.x, 0, b.z).normalized()), 0.99f)
            << "two mines along one direction, r " << c.r;
      }
    }
    ClearMines();
  }

  // A corridor along z leaves forward and back: one mine, and no count drawn.
  Wall({48.5f, 0, 0}, {1, 2, 60});
  Wall({51.5f, 0, 0}, {1, 2, 60});
  Tank& corridor = MakeTank({50, 0, 0}, &hero.transform());
  Random::Script({1});
  corridor.ShotMines();
  EXPECT_EQ(Mines(), 1);
  EXPECT_EQ(Random::scriptedLeft(), 0u);
  ClearMines();

  Room(2, {-50, 0, 0});
  Tank& boxed = MakeTank({-50, 0, 0}, &hero.transform());
  boxed.ShotMines();
  EXPECT_EQ(Mines(), 0);
}

TEST_F(TankTest, AMineLandsArmsOnceAndHurtsWhatItReaches) {
  struct Case {
    const char* what;
    bool wallBetween;
    bool enemiesFirst;
    int heroLoss;
  } const cases[] = {
      {"the hero in reach", false, false, 2},
      {"the hero walled off", true, false, 0},
      {"two enemies found before the hero", false, true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    const Vector3 at(0, 0, 100.0f * ++n);
    Enemy* first = nullptr;
    Enemy* second = nullptr;
    if (c.enemiesFirst) {
      first = &Bystander(at + Vector3(1.2f, 0, 0));
      second = &Bystander(at + Vector3(-1.2f, 0, 0));
    }
    TankMine* mine = Make("enemy-tank-mine", at)->GetComponent<TankMine>();
    Random::Script({4});
    mine->Fly(Vector3::forward());
    Step(1);
    ASSERT_FALSE(mine->isLanded) << c.what;
    ASSERT_TRUE(RunUntil([&] { return mine->isLanded; }, 6)) << c.what;
    const Vector3 rest = mine->transform().position();
    EXPECT_GT(rest.z - at.z, 0.5f) << c.what << ": thrown forward";

    Control& hero = MakeHero(rest);
    Step(2);
    ASSERT_TRUE(mine->wasAtivated) << c.what;
    EXPECT_FLOAT_EQ(mine->anim->speed, TankMine::kArmedSpeed) << c.what;
    const int lives = Control::lifes;
    // Off the mine and back on: it arms once only.
    hero.transform().SetPosition(rest + Vector3(0, 0, 5));
    Step(2);
    hero.transform().SetPosition(rest + Vector3(c.wallBetween ? 1.8f : 1.0f, 0, 0));
    if (c.wallBetween) Wall(rest + Vector3(0.9f, 0, 0), {0.2f, 2, 3});
    Step(2);
    EXPECT_FLOAT_EQ(mine->anim->speed, TankMine::kArmedSpeed) << c.what;
    if (c.enemiesFirst) {
      // In reach of the mine, clear of the hero (their touch hurts too).
      first->transform().SetPosition(rest + Vector3(-1.2f, 0, 0.8f));
      second->transform().SetPosition(rest + Vector3(-1.2f, 0, -0.8f));
    }
    StepSeconds(mine->activateDuration + 0.1f);
    EXPECT_EQ(Live<TankMine>().size(), 0u) << c.what << ": the mine is gone";
    EXPECT_EQ(lives - Control::lifes, c.heroLoss) << c.what;
    if (c.enemiesFirst) {
      EXPECT_TRUE(first->isDead()) << c.what;
      EXPECT_EQ(second->curLifes, second->lifes) << c.what << ": the explosion stops at its first enemy";
    }
    Destroy(&hero.gameObject());
    Step(1);
  }
}
