// The shipped hero's aim sphere against shipped test enemies, with real physics and the hero walking on
// its own body: a hit box enters the sphere while the enemy stands beyond the sphere's radius, and the
// aim must still take it once it comes in range, close up, walking past, and after another one dies.
#include <gtest/gtest.h>

#include "core/gun/AutoAimZone.h"
#include "core/gun/EnemyAimHighlighter.h"
#include "enemies/EnemyFixture.h"

namespace {
class AimInPlayTest : public EnemyFixture {
 protected:
  AutoAimZone& Hero(const Vector3& at) {
    Wall({0, -0.5f, 0}, {60, 1, 60}, "Default");
    GameObject* go = Make("hero", at);
    hero = go->GetComponent<Control>();
    hero->ResetLifeProperties();
    return *go->GetComponentInChildren<AutoAimZone>();
  }
  TestEnemy& Target(const Vector3& at) {
    TestEnemy& e = Spawn(at, 1000);
    e.bulletTemplate = nullptr;
    return e;
  }
  /// One physics step with the stick held along x, as the input does before the gun asks for its aim.
  Transform* WalkStep(AutoAimZone& zone, float stickX) {
    hero->InputControl(stickX, 0);
    Steps(1);
    return zone.GetNear();
  }
  float Reach(const AutoAimZone& zone, const Enemy& e) const {
    return Vector3::Distance(zone.transform().position(), e.transform().position());
  }
  Control* hero = nullptr;
};
}  // namespace

TEST_F(AimInPlayTest, ATargetIsAimedAtWheneverItIsInRangeWalkedUpToOrPast) {
  struct Row {
    const char* what;
    Vector3 target;
    float stopAtX;  // the hero walks from x = -6 along +x, stops here and stands a while
  };
  const Row rows[] = {
      {"1.5 away as both are made", {-4.5f, 0.05f, 0}, -6},
      {"walked up to and stopped 1.5 short", {0, 0.05f, 0}, -1.5f},
      {"walked past 1.5 to the side", {0, 0.05f, 1.5f}, 6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AutoAimZone& zone = Hero({-6, 0.05f, 0});
    TestEnemy& e = Target(r.target);
    int inRange = 0, aimedInRange = 0, aimedOutOfRange = 0;
    for (int standing = 0; standing < 10;) {
      const bool walking = hero->transform().position().x < r.stopAtX;
      standing += !walking;
      Transform* chosen = WalkStep(zone, walking ? 1.0f : 0.0f);
      const bool in = Reach(zone, e) <= 3;
      inRange += in;
      aimedInRange += in && chosen == &e.transform();
      aimedOutOfRange += !in && chosen != nullptr;
    }
    EXPECT_GE(inRange, 10);
    EXPECT_EQ(aimedInRange, inRange) << "every step in range";
    EXPECT_EQ(aimedOutOfRange, 0);
    const bool endsInRange = Reach(zone, e) <= 3;
    EXPECT_EQ(zone.GetNearDirection() != Vector3::zero(), endsInRange);
    EXPECT_EQ(zone.aimHighlighter->gameObject().activeSelf(), endsInRange);
    Destroy(&hero->gameObject());
    Destroy(&e.gameObject());
    Steps(1);
  }
}

TEST_F(AimInPlayTest, WhenTheAimedTargetDiesTheAimMovesToTheNextAndBackOnRebirth) {
  AutoAimZone& zone = Hero({-6, 0.05f, 0});
  TestEnemy& near = Target({0, 0.05f, 0});
  TestEnemy& far = Target({0.5f, 0.05f, 1.8f});
  while (hero->transform().position().x < -1.5f) WalkStep(zone, 1);
  for (int i = 0; i < 10; ++i) WalkStep(zone, 0);
  ASSERT_LT(Reach(zone, far), 3);
  ASSERT_EQ(zone.GetNearDirection(), (near.transform().position() - zone.transform().position()).normalized());
  EXPECT_EQ(zone.aimHighlighter->target.Get(), near.GetHighlighterPoint());

  near.HitPlain(near.curLifes);
  Steps(1);
  EXPECT_EQ(zone.GetNear(), &far.transform());
  zone.GetNearDirection();
  EXPECT_EQ(zone.aimHighlighter->target.Get(), far.GetHighlighterPoint()) << "the marker moves on";

  near.Rebirth();
  Steps(2);
  EXPECT_EQ(zone.GetNear(), &near.transform()) << "its hit box entered again";
  const std::size_t entries = zone.targetsPool.size();
  Steps(5);
  EXPECT_EQ(zone.targetsPool.size(), entries) << "one entry per collider inside";
}
