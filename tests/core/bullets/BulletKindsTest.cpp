// The bullet kinds: the growing chance, the ability factory, what each kind plays at which rank, the chain,
// the crit, the fraction shot and the push.
#include <cmath>

#include "core/bullets/BulletCarbon.h"
#include "core/bullets/BulletElectric.h"
#include "core/bullets/BulletElectricLightnings.h"
#include "core/bullets/BulletFraction.h"
#include "core/bullets/KindsFixture.h"
#include "platform/core/Runtime.h"

using namespace Brimvault;
using TarrowickGD::Chance;

// The four misses add 25, 12.5, 6.25 and about 4.17, which is the starting chance divided by 1, 2,
// 4 and 6. The growth slows with each miss, and a success puts both the chance and the miss count
// back to their start.
TEST(ChanceTest, GrowsWithEveryMissAndFallsBackOnASuccess) {
  Chance c(25);
  const float afterMisses[] = {50, 62.5f, 68.75f, 68.75f + 25.0f / 6};
  for (float expected : afterMisses) {
    EXPECT_FALSE(c.IsEventTriggered(99.9f));
    EXPECT_NEAR(c.currentChance, expected, 1e-4f);
  }
  EXPECT_NEAR(c.currentChance, 72.917f, 1e-3f);
  // 72.9 is just below the 72.917 reached, so the draw succeeds; against the starting 25 it would
  // have missed.
  EXPECT_TRUE(c.IsEventTriggered(72.9f));
  EXPECT_EQ(c.currentChance, 25);
  EXPECT_EQ(c.eventTime, 0);

  Chance never(0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(never.IsEventTriggered(0)) << "a draw of 0 is not below 0";
  // Growth is a share of the starting chance, so a chance of 0 stays 0 after any number of misses.
  EXPECT_EQ(never.currentChance, 0);

  Chance sure(100);
  EXPECT_TRUE(sure.IsEventTriggered(99.999f));
  EXPECT_FALSE(sure.IsEventTriggered(100)) << "only a draw of exactly 100 fails";
}

TEST_F(KindsTest, TheFactoryNamesWhatItCannotMake) {
  auto* base = LiveBullet("bullet-base", 5);
  // Gives the text of the exception, or an empty string if the ability could be made, so one
  // comparison covers both outcomes.
  auto message = [&](Bullet& b, int type) {
    try {
      BulletAbilityFactory::GetAbilityClass(b, static_cast<BulletAbilityType>(type));
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(message(*base, 0), "There is no implementation for ability: None");
  // A value without a name is reported as its number.
  EXPECT_EQ(message(*base, 9), "There is no implementation for ability: 9");
  EXPECT_EQ(message(*base, 5), "Fraction x3 is not available on bullet: Base bewcouse it not have Fraction Properties");
  // A fraction bullet has the properties the base bullet lacks, so here nothing is thrown.
  EXPECT_EQ(message(*LiveBullet("bullet-fraction", 5), 6), "");

  // A template naming a missing ability: the bullet is made, the fault logged, and its hits still land.
  log.Clear();
  auto* proto = content->Template("bullet-base")->GetComponent<Bullet>();
  proto->abilitySecond = static_cast<BulletAbilityType>(9);
  auto* broken = dynamic_cast<Bullet*>(Instantiate(*proto));
  // The template is set back as soon as the copy is taken, so later copies name an ability that
  // exists.
  proto->abilitySecond = BulletAbilityType::RedirectToPlayer;
  EXPECT_TRUE(log.Contains("There is no implementation for ability: 9"));
  TestEnemy* e = Dummy({3, 0, 0});
  broken->EnemyHitted(*e);
  EXPECT_GT(Lost(*e), 0);
}

namespace {
// One hit: the fields up to kindChance set up the bullet and its abilities, the rest is what the
// hit must lead to.
struct Dispatch {
  const char* bullet;
  int invested;        // 0: not owned; 5 rank 0; 10 rank 1; 20 rank 2
  bool secondAnswers;  // what the second spy returns
  float kindChance;    // the kind's own chance (crit, shock), 0 never, 100 always
  int firstPlays, secondPlays;
  // Whether a second enemy, two units from the one hit, loses health too.
  bool chains;
};
}  // namespace

TEST_F(KindsTest, EachKindPlaysTheAbilityOfItsRank) {
  const Dispatch cases[] = {
      {"bullet-base", 20, false, 0, 1, 1, false},     // the second missed: the first plays in the same hit
      {"bullet-base", 20, true, 0, 0, 1, false},
      {"bullet-base", 10, true, 0, 1, 0, false},
      {"bullet-carbon", 20, true, 0, 1, 0, false},    // the crit chance missed: the first plays
      {"bullet-carbon", 20, true, 100, 0, 1, false},
      {"bullet-carbon", 5, true, 100, 0, 0, false},
      {"bullet-electric", 0, true, 0, 0, 0, true},    // not owned: still chains
      {"bullet-electric", 5, true, 0, 0, 0, true},
      {"bullet-electric", 20, true, 100, 0, 1, false},  // the shock ends the hit
      {"bullet-electric", 20, true, 0, 0, 0, true},     // neither the shock nor the sky: the chain
  };
  for (const Dispatch& c : cases) {
    SCOPED_TRACE(std::string(c.bullet) + " invested " + std::to_string(c.invested));
    // Investments live in the preferences, so those of the previous case would otherwise count
    // towards this one's rank.
    Prefs::DeleteAll();
    auto* b = LiveBullet(c.bullet, c.invested);
    auto* first = new SpyAbility(*b, true);
    auto* second = new SpyAbility(*b, c.secondAnswers);
    // The bullet owns the spies from here on; the raw pointers may be read only until the bullet
    // is destroyed at the end of the pass.
    b->ability1.reset(first);
    b->ability2.reset(second);
    if (auto* carbon = dynamic_cast<BulletCarbon*>(b)) carbon->chanceToCrit.emplace(c.kindChance);
    if (auto* electric = dynamic_cast<BulletElectric*>(b)) {
      electric->chanceToElectrochokLarge.emplace(c.kindChance);
      // The sky never strikes and the chain never misses, so a hit that gets past the shock ends
      // in the chain, and kindChance alone decides between the two.
      electric->chanceForLightningFromTheSky.emplace(0);
      electric->chanceToChain.emplace(100);
    }
    TestEnemy* hit = Dummy({2, 0, 0});
    TestEnemy* neighbour = Dummy({4, 0, 0});
    b->EnemyHitted(*hit);
    EXPECT_GT(Lost(*hit), 0);
    EXPECT_EQ(first->plays, c.firstPlays);
    EXPECT_EQ(second->plays, c.secondPlays);
    EXPECT_EQ(Lost(*neighbour) > 0, c.chains);
    Destroy(&hit->gameObject());
    Destroy(&neighbour->gameObject());
    Destroy(&b->gameObject());
    Step(1);
  }
}

// Two enemies besides the one hit take damage, the nearest half of it and the next three tenths.
// The sky lightning is switched off and the chain made certain, so the losses come from the hit
// and the chain alone.
TEST_F(KindsTest, TheChainStrikesTheTwoNearestOthersWithHalfAndThreeTenths) {
  struct Case {
    int invested, damage, first, second;
  };
  // 105 x 0.3 is 31.500002 in single precision; 175 x 0.3 is 52.500004.
  for (const Case& c : {Case{6, 105, 52, 32}, Case{8, 115, 58, 34}, Case{16, 175, 88, 53}}) {
    SCOPED_TRACE(c.damage);
    auto* b = LiveBullet<BulletElectric>("bullet-electric", c.invested);
    b->chanceToChain.emplace(100);
    b->chanceForLightningFromTheSky.emplace(0);
    ASSERT_EQ(b->GetDamage(), c.damage);
    TestEnemy* hit = Dummy({0, 0, 0});
    // The others are made in the order far, second, nearest, the reverse of their distances 9, 5
    // and 3, so picking targets by creation order would fail.
    TestEnemy* far = Dummy({9, 0, 0});
    TestEnemy* second = Dummy({0, 0, 5});
    TestEnemy* nearest = Dummy({3, 0, 0});
    b->EnemyHitted(*hit);
    EXPECT_EQ(Lost(*hit), c.damage) << "the enemy hit is never its own chain target";
    // Exact halves go to the even neighbour: 52.5 gives 52, 57.5 gives 58 and 87.5 gives 88. The
    // three tenths follow the same rule, so 34.5 gives 34, while 31.500002 and 52.500004 lie just
    // above the half and give 32 and 53.
    EXPECT_EQ(Lost(*nearest), c.first);
    EXPECT_EQ(Lost(*second), c.second);
    EXPECT_EQ(Lost(*far), 0);
    int drawn = 0;
    for (const auto& bolt : b->lightnings()->lightningsPool) {
      // A bolt in manual mode is idle; those out of it are the ones drawn by this hit, and both
      // must start at the enemy hit.
      if (!bolt->manualMode) {
        ++drawn;
        EXPECT_EQ(bolt->startObject.Get(), &hit->transform());
      }
    }
    EXPECT_EQ(drawn, 2);
    for (TestEnemy* e : {hit, far, second, nearest}) Destroy(&e->gameObject());
    // Taken before the bullet is destroyed: the reference turns false once the pool is gone.
    Ref<BulletElectricLightnings> pool = b->lightnings();
    Destroy(&b->gameObject());
    Step(1);
    EXPECT_FALSE(pool) << "the bolt pool goes with its bullet";
  }

  // Nobody within reach: no bolt and no further damage.
  auto* b = LiveBullet<BulletElectric>("bullet-electric", 6);
  b->chanceToChain.emplace(100);
  TestEnemy* alone = Dummy({0, 0, 0});
  // At 8.5 units the only other enemy is out of reach, while the 5 units of the second target
  // above were within it.
  TestEnemy* far = Dummy({8.5f, 0, 0});
  b->EnemyHitted(*alone);
  EXPECT_EQ(Lost(*far), 0);
  for (const auto& bolt : b->lightnings()->lightningsPool) EXPECT_TRUE(bolt->manualMode);
}

TEST_F(KindsTest, TheCarbonCritAddsFourTimesTheDamage) {
  auto* b = LiveBullet<BulletCarbon>("bullet-carbon", 20);
  ASSERT_EQ(b->GetRank(), 2);
  // Two chances stand before the crit: the bullet's own, which picks the second ability, and the
  // ability's. Both are made certain.
  b->chanceToCrit.emplace(100);
  dynamic_cast<BulletAbility_CritX5&>(*b->ability2).chance = Chance(100);
  TestEnemy* e = Dummy({2, 0, 0});
  b->EnemyHitted(*e);
  // The damage is 265, so the hit costs 265 and the crit 4 x 265 = 1060 more, 1325 in all. The
  // fixed number keeps the test from merely repeating the code's formula.
  EXPECT_EQ(Lost(*e), b->GetDamage() + 1060);
  EXPECT_EQ(b->GetDamage() * 4, 1060);
}

// A shot to the right has yaw 90. The fragments leave in pairs beside it: 90 + 20 and 90 - 20 at
// the first rank, with 90 + 40 and 90 - 40 added at the second. The third rank keeps the four and
// doubles their range from 5 to 10. A bullet that is not owned sends none.
TEST_F(KindsTest, TheFractionShotSendsFragmentsBySideByRank) {
  struct Case {
    int invested;
    std::vector<float> yaws;
    float range;
  };
  const Case cases[] = {
      {0, {}, 0},
      {5, {110, 70}, 5},
      {10, {110, 70, 130, 50}, 5},
      {20, {110, 70, 130, 50}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invested);
    auto* b = LiveBullet<BulletFraction>("bullet-fraction", c.invested);
    b->Shot(Vector3::right());
    const auto fragments = FindObjectsOfType<SmallBullet>();
    // Stops the test on a wrong count, since the loop below reads yaws by the fragment's index.
    // The fragments are also expected in the order of the yaws.
    ASSERT_EQ(fragments.size(), c.yaws.size());
    for (std::size_t i = 0; i < fragments.size(); ++i) {
      EXPECT_NEAR(fragments[i]->transform().eulerAngles().y, c.yaws[i], 1e-3f);
      EXPECT_EQ(fragments[i]->distance, c.range);
      EXPECT_EQ(fragments[i]->damage, b->GetSecondaryDamage());
      EXPECT_TRUE(fragments[i]->isShooting);
    }
    if (c.invested == 5) {
      EXPECT_EQ(b->GetSecondaryDamage(), 50);
    }
    // Left alive, these fragments would be found and counted in the next pass.
    for (SmallBullet* f : fragments) Destroy(&f->gameObject());
    Destroy(&b->gameObject());
    Step(1);
  }
}

TEST_F(KindsTest, APushMovesTheEnemyUntilItRunsOutOrMeetsAWall) {
  auto* b = LiveBullet("bullet-carbon", 10);
  auto push = BulletAbility_PushEnemy(*b);
  TestEnemy* e = Dummy({0, 0, 0});
  push.Play(e);
  EXPECT_TRUE(push.IsPushing());
  push.Play(e);  // ignored while the first runs
  // The push lasts 20 steps; the five to spare show that the enemy then stays where it is. Had the
  // second Play counted, the way would be longer than 4.2.
  Step(25);
  EXPECT_FALSE(push.IsPushing());
  EXPECT_NEAR(e->transform().position().x, 4.2f, 1e-3f) << "0.4 + 0.38 + ... + 0.02 over 20 steps";
  EXPECT_TRUE(log.Contains("Ability. Push enemy start"));

  // The near face is at 4.9, only 0.7 from the enemy at 4.2. The first move of 0.4 still fits and
  // leads to 4.6.
  WallAt({5.0f, 0.5f, 0}, {0.2f, 3, 3});  // within the first sweep
  push.Play(e);
  Step(5);
  EXPECT_NEAR(e->transform().position().x, 4.6f, 1e-3f) << "one move, then the wall stops it";
  EXPECT_FALSE(push.IsPushing());

  // A push whose enemy was switched off mid-way has died with it: the next one starts.
  TestEnemy* other = Dummy({0, 0, 10});
  push.Play(other);
  Step(2);
  other->gameObject().SetActive(false);
  // No step has run since the enemy was switched off, so the push must notice this when asked, not
  // in its next move.
  EXPECT_FALSE(push.IsPushing());
  other->gameObject().SetActive(true);
  const float at = other->transform().position().x;
  push.Play(other);
  Step(3);
  EXPECT_GT(other->transform().position().x, at);
}

TEST_F(KindsTest, ShippedBulletsNameAbilitiesTheirKindCanPlayAndTheBaseGrantReachesItsFirstRank) {
  // The base bullet grants itself five items whenever it is asked for a rank while not owned: with a first
  // rank above five every hit would grant five more.
  auto* base = content->Template("bullet-base")->GetComponent<Bullet>();
  // front() on an empty list is undefined, so the test stops here if there are no ranks.
  ASSERT_FALSE(base->ammoProperties.ranks.empty());
  EXPECT_LE(base->ammoProperties.ranks.front().ammoCountForAbility, 5);
  // Asked twice on purpose: the first call grants five items and so reaches the first rank, and
  // the second must find the bullet owned and grant nothing.
  EXPECT_EQ(base->GetRank(), 0);
  EXPECT_EQ(base->GetRank(), 0);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_BASE"), 5) << "granted once";

  for (const char* name : {"bullet-base", "bullet-carbon", "bullet-electric", "bullet-fraction"}) {
    SCOPED_TRACE(name);
    auto* b = LiveBullet(name, 5);
    EXPECT_TRUE(b->ability1 && b->ability2) << "both abilities made";
    for (BulletAbilityType t : {b->abilityFirst, b->abilitySecond}) {
      // These two abilities may appear on electric bullets only; the check after it ties fraction
      // bullets to the two fraction abilities.
      const bool electricOnly = t == BulletAbilityType::LightningFromTheSky || t == BulletAbilityType::ElectroshokLarge;
      if (electricOnly) {
        EXPECT_TRUE(dynamic_cast<BulletElectric*>(b));
      }
      if (dynamic_cast<BulletFraction*>(b)) {
        EXPECT_TRUE(t == BulletAbilityType::Fraction_x5_SmallDistance || t == BulletAbilityType::Fraction_x5_LargeDistance)
            << "fraction abilities play with no enemy";
      }
    }
  }
}
