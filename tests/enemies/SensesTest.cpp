// The enemies' senses and projectile, with real physics: the enemy bullet's flight and contacts, the
// radar, the wall-free directions, the facing, the bullet's sprite turn, and the hero's aim sphere that
// neither hit boxes nor enemy bullets take for the hero.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/BulletEnemySkinController.h"
#include "enemies/Directions.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyFixture.h"
#include "enemies/HitBoxEnemy.h"
#include "enemies/MobAnimControl.h"
#include "enemies/PlayerRadar.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "support/ContentFolder.h"

namespace {
// Each test fires enemy bullets from the shipped template, runs physics steps and reads the
// outcome from the bullet, the enemy's target or Control::lifes. That count is static and carries
// over from one shot to the next, so the tests compare it with a value saved beforehand.
class SensesTest : public EnemyFixture {
 protected:
  // Speed and range are set before Shot starts the flight. A Ref comes back rather than a plain
  // pointer, because the tests go on asking about the bullet after it may have been destroyed.
  Ref<EnemyBullet> Fire(const Vector3& from, const Vector3& direction, float speed = 5, float range = 12) {
    GameObject* go = Make("enemy-bullet", from);
    auto* b = go->GetComponent<EnemyBullet>();
    b->speed = speed;
    b->distance = range;
    b->Shot(direction, from);
    return b;
  }
  /// Asked to go, or gone already.
  static bool Gone(const Ref<EnemyBullet>& b) { return !b || b->gameObject().IsDestroyPending(); }
};
}  // namespace

TEST_F(SensesTest, ABulletFliesItsSpeedEachStepAndGoesWhenItsRangeIsSpent) {
  Ref<EnemyBullet> zero = Fire({0, 0.5f, 0}, {0, 0, 1}, 5, 0);
  Ref<EnemyBullet> b = Fire({0, 0.5f, 5}, {1, 0, 0}, 5, 0.25f);
  Physics::SyncTransforms();
  // Called by hand so that only this bullet moves: the other one is still at its start, and the
  // distances below count from its first step.
  zero->FixedUpdate();
  EXPECT_TRUE(Gone(zero)) << "a range of 0 ends after its first step";

  Steps(1);
  // A step lasts 0.02 s, so speed 5 covers 0.1 a step.
  EXPECT_NEAR(b->curDistance, 5 * 0.02f, 1e-5f);
  EXPECT_NEAR(b->transform().position().x, 0.1f, 1e-4f);
  EXPECT_FALSE(Gone(b));
  // After two steps 0.2 is still under the range of 0.25, and the third step makes it 0.3. The
  // flight thus ends on the step that passes the range and may overshoot it by part of a step.
  Steps(1);
  EXPECT_NEAR(b->curDistance, 0.2f, 1e-5f);
  EXPECT_FALSE(Gone(b));
  Steps(1);
  EXPECT_TRUE(Gone(b)) << "0.3 flown of 0.25";
}

TEST_F(SensesTest, ABulletEndsOnItsFirstContactAndHurtsOnlyTheHeroOnce) {
  // Two colliders of the hero in the way of one step.
  Control& hero = MakeHero({1, 0.5f, 0}, 2);
  // Also the base for the rows below, which must all leave the count at two less than this.
  const int lives = Control::lifes;
  Ref<EnemyBullet> atHero = Fire({0.3f, 0.5f, 0}, {1, 0, 0});
  atHero->damage = 2;
  // With a damage of 2, counting both colliders, or a contact in each step, would take at least 4
  // lives instead of 2.
  Steps(2);
  EXPECT_EQ(Control::lifes, lives - 2) << "hurt once";
  EXPECT_TRUE(Gone(atHero));
  (void)hero;

  struct Row {
    const char* what;
    const char* layer;
    const char* tag;
  };
  // The last row carries the hero's layer and tag but no Control: the bullet must still end there,
  // with nobody to hurt.
  const Row rows[] = {{"a wall", "MainWall", "Untagged"}, {"a ricochet element", "RicochetElement", "Untagged"},
                      {"a \"Player\" without a hero", "Player", "Player"}};
  // The walls are left standing, so each row gets a lane of its own, 5 apart and well away from
  // the hero at z = 0.
  float z = 10;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameObject* w = Wall({1, 0.5f, z}, {0.4f, 1, 1}, r.layer);
    w->tag = r.tag;
    Ref<EnemyBullet> b = Fire({0.3f, 0.5f, z}, {1, 0, 0});
    Steps(3);
    EXPECT_TRUE(Gone(b));
    EXPECT_EQ(Control::lifes, lives - 2);
    z += 5;
  }
}

TEST_F(SensesTest, ABulletFliesThroughTriggersThatAreNeitherBodiesNorWallsOnToTheHero) {
  MakeHero({3, 0.5f, 0});
  struct Row {
    const char* what;
    std::function<GameObject*()> make;  // placed across the flight at x = 1.5
    int livesLost;
  };
  // Returns a maker instead of a wall, so that an obstacle exists only while its own row runs.
  // Layer and flag are captured by value because the maker outlives this call.
  auto box = [](const char* layer, bool trigger) {
    return [=] {
      GameObject* go = Wall({1.5f, 0.5f, 0}, {0.4f, 1, 1}, layer);
      go->GetComponent<BoxCollider>()->SetIsTrigger(trigger);
      return go;
    };
  };
  // The trigger on "MainWall" and the solid on "Default" stop the bullet before the hero, so no
  // life is lost. The other three let it pass and cost one life.
  const Row rows[] = {
      {"a hero bullet's pick-up zone",
       [&] {
         GameObject* go = Make("bullet-base", {1.5f, 0.5f, 0});
         // Kinematic, so that neither gravity nor a push takes it out of the bullet's path.
         go->GetComponent<Rigidbody>()->SetIsKinematic(true);
         return go;
       },
       1},
      {"a trigger on \"Default\", as a mine's", box("Default", true), 1},
      {"a door's clear area", box("Ignore Raycast", true), 1},
      {"a door's sensor, on a wall layer", box("MainWall", true), 0},
      {"a solid on \"Default\"", box("Default", false), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Read again for each row, since earlier rows may have cost a life.
    const int lives = Control::lifes;
    GameObject* inTheWay = r.make();
    Ref<EnemyBullet> b = Fire({0.3f, 0.5f, 0}, {1, 0, 0});
    // 40 steps of 0.1 carry the bullet from x = 0.3 to 4.3 if nothing stops it. That is past the
    // hero at 3 but far short of the range of 12, so a bullet that is gone has met something.
    Steps(40);
    EXPECT_TRUE(Gone(b));
    EXPECT_EQ(lives - Control::lifes, r.livesLost);
    // The step lets the destruction take effect before the next obstacle is put in the same place.
    Destroy(inTheWay);
    Steps(1);
  }
}

TEST_F(SensesTest, TheAimSphereMeetsOnlyHitBoxesSoNeitherTouchNorBulletsEndOnIt) {
  Wall({0, -0.5f, 0}, {40, 1, 40}, "Default");
  GameObject* hero = Make("hero", {0, 0.05f, 0});
  hero->GetComponent<Control>()->ResetLifeProperties();
  const int lives = Control::lifes;
  TestEnemy& e = Spawn({2.5f, 0.05f, 0});  // inside the 3-unit aim sphere, out of reach of the body
  // With no bullet of its own to fire, the enemy can cost lives through its hit box alone.
  e.bulletTemplate = nullptr;
  e.GetComponentInChildren<HitBoxEnemy>()->damageToPlayer = true;
  // Starts inside the aim sphere and flies 3 units in the 30 steps, enough to cross the body at
  // the centre. Ending on the sphere would leave the lives untouched and fail the count below.
  Ref<EnemyBullet> b = Fire({0, 0.5f, 2.8f}, {0, 0, -1});
  Steps(30);
  EXPECT_EQ(Control::lifes, lives - 1) << "only the bullet, on the body";
  EXPECT_TRUE(Gone(b));

  e.transform().SetPosition({0.3f, 0.05f, 0});  // the hit box on the body: now it hurts
  Steps(2);
  EXPECT_EQ(Control::lifes, lives - 2);
}

TEST_F(SensesTest, TheRadarHandsOverOnlyTheHeroAndScansWithinItsRadius) {
  TestEnemy& e = Spawn({0, 0.5f, 0});
  e.bulletTemplate = nullptr;
  PlayerRadar& radar = *e.radar;
  // The distances below are worked out from the radar's radius, so the collider must really have
  // that size.
  ASSERT_FLOAT_EQ(radar.sCollider->radius(), radar.radius);
  // An untagged body on the hero's layer walks in: nothing.
  GameObject* stranger = GameObject::Create("Stranger");
  // On the hero's layer but without its tag, which shows that the layer alone does not make a
  // target.
  stranger->layer = LayerMask::NameToLayer("Player");
  stranger->AddComponent<Rigidbody>()->SetUseGravity(false);
  stranger->AddComponent<SphereCollider>();
  Random::Script({0, 0, 0});
  Steps(2);
  EXPECT_FALSE(e.target);

  Control& hero = MakeHero({radar.radius + 3, 0.5f, 0});
  radar.Scan();
  Steps(50);
  EXPECT_FALSE(e.target) << "out of reach";
  hero.transform().SetPosition({radar.radius - 1, 0.5f, 0});
  // Cleared so that a target found below can only come from the scan that follows.
  e.target = nullptr;
  Physics::SyncTransforms();
  radar.Scan();
  Steps(1);
  ASSERT_TRUE(e.target);
  // The target may be a part of the hero, so its root is compared.
  EXPECT_EQ(&e.target->root(), &hero.transform());
}

TEST_F(SensesTest, DirectionsComeInOrderAndOnlyFreeOnesArePicked) {
  const auto eight = Directions::EightDirections();
  const auto seven = Directions::SevenDirections();
  EXPECT_EQ(eight[0], Vector3(0, 0, 1));
  EXPECT_EQ(eight[1], Vector3(1, 0, 1));
  EXPECT_EQ(eight[6], Vector3(-1, 0, 0));
  // The seven are the eight without the first, straight ahead, in the same order.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(seven[i], eight[i + 1]);

  const int walls = LayerMask::GetMask({"MainWall"});
  const Vector3 at(0, 0.5f, 0);
  Wall({2, 0.5f, 0}, {0.5f, 1, 0.5f});  // blocks only right
  // The wall covers z from -0.25 to 0.25 at x = 2, where the diagonals are already 2 off to the
  // side. Dropping right, at index 2, moves (1, 0, -1) up from index 3 into its place.
  const auto free = Directions::GetAvailableDirections(eight, at, 3, walls);
  ASSERT_EQ(free.size(), 7u);
  EXPECT_EQ(free[2], Vector3(1, 0, -1)) << "kept in order, right left out";

  // The draw indexes the free directions, not all eight: index 2 of the full list would be the
  // blocked right.
  Random::Script({2});
  EXPECT_EQ(Directions::GetRandomDirectionFromEight(at, 3, walls), Vector3(1, 0, -1));
  // Every direction now has a block within the reach of 3; the nearest corner on a diagonal is
  // about 1.98 away. With nothing free the answer is the zero vector, which callers must expect.
  for (const Vector3& d : eight) Wall(at + d * 2, {1.2f, 1, 1.2f});
  EXPECT_EQ(Directions::GetRandomDirectionFromEight(at, 3, walls), Vector3::zero());
}

TEST_F(SensesTest, FacingAndTheBulletSpriteFollowTheDirection) {
  GameObject* go = GameObject::Create("Wrapper");
  auto* anim = go->AddComponent<MobAnimControl>();
  // Only a negative x turns the wrapper round; an x of exactly 0 counts as facing right.
  const std::pair<float, float> facing[] = {{-0.1f, 180}, {0, 0}, {0.1f, 0}};
  for (auto [x, yaw] : facing) {
    anim->TurnTo({x, 0, 1});
    EXPECT_NEAR(go->transform().localEulerAngles().y, yaw, 1e-3f) << x;
  }

  const std::pair<Vector3, float> skins[] = {{{1, 0, 0}, 0}, {{0, 0, 1}, 90}};
  for (auto [direction, z] : skins) {
    Ref<EnemyBullet> b = Fire({0, 0.5f, 0}, direction);
    Step(1);
    auto* skin = b->GetComponentInChildren<BulletEnemySkinController>();
    ASSERT_TRUE(skin);
    const float got = skin->transform().localEulerAngles().z;
    // Folds the angle into 0 to 360 before comparing, so that -270 reads as 90 and 360 as 0.
    EXPECT_NEAR(std::fmod(got + 360, 360), z, 1e-3f) << direction.x;
  }
}

class EnemyBulletContentTest : public ContentFolderTest {};

// The file is "spit" and the object "Spit", so the two checks prove that the error names both the
// file and the object at fault.
TEST_F(EnemyBulletContentTest, ABulletTemplateWithoutABodyIsAContentErrorNamingIt) {
  Write("templates/spit.json", R"({"name": "Spit", "components": [{"type": "EnemyBullet", "speed": 3}]})");
  const std::string error = TemplateError("spit");
  EXPECT_NE(error.find("spit.json"), std::string::npos) << error;
  EXPECT_NE(error.find("'Spit' has no Rigidbody"), std::string::npos) << error;
}
