// Fragments in flight (range, ricochet, hits and explosions) and the two bolt pools.
#include "core/bullets/BulletElectric.h"
#include "core/bullets/BulletElectricLightningFromTheSky.h"
#include "core/bullets/BulletElectricLightnings.h"
#include "core/bullets/KindsFixture.h"
#include "core/bullets/SmallBullet.h"

using namespace Brimvault;

namespace {
// Fires fragments and plays lightning bolts from the shipped templates, advances the headless
// level by physics steps, then compares lives lost, facing and free bolts. Positions and step
// counts are worked out from the templates' speed, range and pool sizes, so changing those values
// shifts the outcomes. Fragments destroy themselves, so a test that looks at one after its flight
// holds it in a Ref, which then turns false.
class FragmentsTest : public KindsTest {
 protected:
  // Takes the start first and the direction second, the reverse of Shot.
  SmallBullet* Fire(const char* name, const Vector3& from, const Vector3& along) {
    auto* f = Instantiate(*content->Template(name)->GetComponent<SmallBullet>());
    f->Shot(along, from, BulletType::Fraction);
    return f;
  }
  // A bolt with manualMode on is waiting in the pool; one with it off is being drawn.
  static int Free(const std::vector<Ref<LightningBoltRenderer>>& pool) {
    int n = 0;
    for (const auto& b : pool) n += b->manualMode ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST_F(FragmentsTest, ASpentFragmentStillTurnsInItsLastStepAndIsGoneWithNothingMore) {
  // Speed 12, range 5: 0.24 a step, spent in step 21. A wall face at x 5 comes within its ray only then.
  Ref<SmallBullet> f = Fire("fragment", {0, 0.5f, 0}, Vector3::right());
  WallAt({5.5f, 0.5f, 0}, {1, 2, 4});
  // Twenty steps bring it to x 4.8, still short of the wall face, so it must still face along +x
  // at yaw 90.
  Step(20);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->transform().eulerAngles().y, 90, 1e-3f);
  Step(1);
  EXPECT_FALSE(f) << "destroyed at the end of step 21's frame";

  // A fragment turned off a wall with normal -x faces yaw -90.
  Ref<SmallBullet> g = Fire("fragment", {0, 0.5f, 10}, Vector3::right());
  WallAt({2.5f, 0.5f, 10}, {1, 2, 4});
  // The wall face is at 2.5 - 0.5 = 2 and ten steps cover 2.4, so the turn falls within them. Yaw
  // -90 reads back as 270.
  Step(10);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->transform().eulerAngles().y, 270, 1e-3f);

  // Two steps in the frame it is spent: the second step finds it pending and gives it no hit.
  TestEnemy* past = Dummy({5.4f, 0, 20});
  Ref<SmallBullet> h = Fire("fragment", {0, 0.5f, 20}, Vector3::right());
  h->SetDamage(7);
  Step(20);
  // A frame of 0.04 holds two physics steps. The first takes the fragment from 4.8 to 5.04, past
  // its range; a second would reach 5.28, inside the enemy's box, which begins at x 5.1.
  Step(1, 0.04f);
  EXPECT_FALSE(h);
  EXPECT_EQ(Lost(*past), 0);
}

TEST_F(FragmentsTest, AFragmentHitsTheLivingEnemiesItPasses) {
  TestEnemy* first = Dummy({2, 0, 0});
  TestEnemy* dead = Dummy({3, 0, 0}, 1);
  dead->HitPlain(1);
  TestEnemy* untagged = Dummy({4, 0, 0});
  // It keeps the "Enemy" layer, so the tag alone must spare it.
  untagged->gameObject().tag = "Untagged";
  SmallBullet* f = Fire("fragment", {0, 0.5f, 0}, Vector3::right());
  f->SetDamage(50);
  Step(25);
  EXPECT_EQ(Lost(*first), 50);
  EXPECT_EQ(Lost(*dead), 1);
  EXPECT_EQ(Lost(*untagged), 0);
}

TEST_F(FragmentsTest, AnExplodingFragmentExplodesAtEachContactButNotThroughWalls) {
  TestEnemy* a = Dummy({2, 0, 0});
  TestEnemy* c = Dummy({4.5f, 0, 0});
  TestEnemy* hidden = Dummy({3, 0, -1.5f});
  // The wall runs beside the flight line at z 0, not across it, so it shields the hidden enemy
  // without turning the fragment.
  WallAt({3, 0.5f, -0.8f}, {4, 2, 0.1f});
  Fire("fragment-exploding", {0, 0.5f, 0}, Vector3::right());
  Step(25);
  // Contacts come near x 1.7 and 4.2, the near sides of the two boxes. The second blast reaches
  // back to the first enemy, 10 + 10, but the first blast falls short of the second enemy, which
  // is farther from it.
  EXPECT_EQ(Lost(*a), 20) << "caught by both blasts";
  EXPECT_EQ(Lost(*c), 10);
  EXPECT_EQ(Lost(*hidden), 0) << "in reach of both, behind the wall";
}

TEST_F(FragmentsTest, TheChainPoolGrowsWhenTooFewBoltsAreFreeAndFreesThemAfterTheirTime) {
  auto* pool = Instantiate(*content->Template("bullet-lightnings")->GetComponent<BulletElectricLightnings>());
  ASSERT_EQ(pool->lightningsPool.size(), 5u);
  std::vector<Enemy*> enemies;
  for (int i = 0; i < 7; ++i) enemies.push_back(Dummy({float(i), 0, 3}));
  Transform& from = Dummy({0, 0, 0})->transform();

  pool->Play(from, {enemies[0], enemies[1], enemies[2], enemies[3]});
  ASSERT_EQ(Free(pool->lightningsPool), 1);
  pool->Play(from, {enemies[4], nullptr, enemies[5]});
  // Three entries against one free bolt make the pool grow by two. The null entry counts for the
  // growth but takes no bolt, so 3 - 2 = 1 is left free.
  EXPECT_EQ(pool->lightningsPool.size(), 7u);
  EXPECT_EQ(Free(pool->lightningsPool), 1) << "the missing enemy's bolt stays free";
  StepSeconds(pool->durationMax + 0.05f);
  EXPECT_EQ(Free(pool->lightningsPool), 7);

  pool->Play(from, {enemies[5], enemies[6]});
  EXPECT_EQ(Free(pool->lightningsPool), 5);
  for (const auto& bolt : pool->lightningsPool) {
    if (!bolt->manualMode) {
      EXPECT_EQ(bolt->startObject.Get(), &from);
    }
  }
}

TEST_F(FragmentsTest, SkyBoltsStrikeFromHighUpAndAFourthStrikeDrawsNothingButStillHurts) {
  auto* b = LiveBullet<BulletElectric>("bullet-electric", 10);
  ASSERT_EQ(b->abilityFirst, BulletAbilityType::LightningFromTheSky);
  auto* sky = b->lightningsFromTheSky();
  ASSERT_TRUE(sky);
  std::vector<TestEnemy*> struck;
  for (int i = 0; i < 4; ++i) {
    struck.push_back(Dummy({float(2 * i), 0, 4}));
    b->ability1->Play(struck.back());
    EXPECT_EQ(Lost(*struck.back()), b->GetDamage());
  }
  // This pool holds three bolts and, unlike the chain pool, does not grow. The damage above was
  // dealt all the same.
  EXPECT_EQ(Free(sky->lightningsPool), 0);
  for (const auto& bolt : sky->lightningsPool) {
    // Taking startPosition off again leaves the point above the target, so its x can be compared
    // with the enemies' 0, 2, 4 and 6.
    const Vector3 top = bolt->StartPoint() - bolt->startPosition;
    EXPECT_EQ(top.y, 20);
    EXPECT_NE(top.x, 6) << "no bolt for the fourth";
  }
  StepSeconds(sky->durationMax + 0.05f);
  EXPECT_EQ(Free(sky->lightningsPool), 3);
}
