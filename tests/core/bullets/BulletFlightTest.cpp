// A shot bullet's flight: room clamp, range, ricochet, hits, stop, lying, pick-up and falling out.
#include "core/gun/GunFixture.h"

#include "core/bullets/BulletBehavior.h"
#include "services/localization/LocalizationDictionary.h"
#include "services/localization/LocalizationProperties.h"

using namespace Brimvault;

namespace {
constexpr float kStep = 0.02f;  // one physics step per frame

/// Fires a live bullet from a point, as the gun does.
void Fire(Bullet& b, const Vector3& from, const Vector3& direction) {
  b.transform().SetPosition(from);
  b.Shot(direction);
}
}  // namespace

// The borders sit 0.3 inside the room on the low sides and 1.3 inside on the high sides. With the
// centre at (20, 30) and a size of 10 by 8, x runs from 15 + 0.3 = 15.3 to 25 - 1.3 = 23.7, and z
// from 26.3 to 32.7.
TEST_F(GunTest, BulletStaysInsideTheRoomItWasFiredIn) {
  Arm(/*speed*/ 50, /*range*/ 100);
  GameObject* roomObject = GameObject::Create("Room");
  roomObject->transform().SetPosition({20, 0, 30});
  Room* room = roomObject->AddComponent<Room>();
  room->templateSize = {10, 0, 8};
  Room::activeRoom = room;

  struct Case {
    Vector3 direction;
    float x, z;
  };
  const Case cases[] = {
      {{1, 0, 0}, 23.7f, 30}, {{-1, 0, 0}, 15.3f, 30}, {{0, 0, 1}, 20, 32.7f}, {{0, 0, -1}, 20, 26.3f}};
  for (const Case& c : cases) {
    Bullet& b = Live(0);
    Fire(b, {20, 0.5f, 30}, c.direction);
    Step(20, kStep);  // 20 units of flight: far past every border
    EXPECT_NEAR(b.transform().position().x, c.x, 1e-4f);
    EXPECT_NEAR(b.transform().position().z, c.z, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 1e-4f) << "no fall in flight";
    EXPECT_TRUE(b.isShooting);
    // The same bullet serves all four directions, so it is hidden before it is fired again.
    b.Deactivate();
  }

  // Without a room the bullet flies free.
  Room::activeRoom = nullptr;
  Fire(Live(1), {20, 0.5f, 30}, {1, 0, 0});
  Step(10, kStep);
  // Ten steps of 50 x 0.02 = 1 unit lead from 20 to 30, well past the 23.7 where the room held it.
  EXPECT_NEAR(Live(1).transform().position().x, 30, 1e-3f);
}

// Range is spent by the step the bullet tries to make, not by the way it gets. Otherwise a bullet
// pressed against a border would never use up its range and never stop.
TEST_F(GunTest, RangeCountsTheUnclampedStep) {
  Arm(/*speed*/ 10, /*range*/ 2.9f);
  GameObject* roomObject = GameObject::Create("Room");
  Room* room = roomObject->AddComponent<Room>();
  room->templateSize = {10, 0, 10};
  Room::activeRoom = room;  // x from -4.7 to 3.7

  Bullet& b = Live(0);
  Fire(b, {3.5f, 0.5f, 0}, {1, 0, 0});
  Step(14, kStep);  // 0.2 units of travel, then 2.6 pushed against the border: 2.8 counted
  EXPECT_TRUE(b.isShooting);
  EXPECT_NEAR(b.behavior->distanceCompleted, 2.8f, 1e-3f);
  // At 0.2 units a step, the fifteenth step makes 3.0, past the range of 2.9. The range lies
  // midway between 2.8 and 3.0, so rounding cannot move the stop to another step.
  Step(1, kStep);
  EXPECT_FALSE(b.isShooting) << "stops at the border once the range is spent";
  EXPECT_NEAR(b.transform().position().x, 3.7f, 0.03f) << "and starts sliding from there";
}

// The reach lies between 0.65 and 0.75: step 38 starts 0.75 from the face and flies on, step 39
// starts 0.65 from it and turns. The Default layer stands in the same place and turns nothing, so
// the layer decides.
TEST_F(GunTest, WallsTurnTheBulletBackInTheStepTheyComeWithinReach) {
  struct Case {
    const char* layer;
    bool turns;
  };
  for (const Case c : {Case{"MainWall", true}, Case{"RicochetElement", true}, Case{"Default", false}}) {
    Arm(/*speed*/ 5, /*range*/ 100);
    GameObject* wall = WallAt({5, 0.5f, 0}, {1, 2, 4}, c.layer);  // face at x 4.5, normal -x
    Bullet& b = Live(0);
    Fire(b, {0.05f, 0.5f, 0}, {1, 0, 0});
    // Each step looks ahead from where the bullet starts it: at 3.75 the face is 0.75 away, at 3.85 0.65.
    Step(38, kStep);
    EXPECT_NEAR(b.transform().forward().x, 1, 1e-4f) << c.layer;
    Step(1, kStep);
    if (c.turns) {
      EXPECT_NEAR(b.transform().forward().x, -1, 1e-4f) << c.layer;
      EXPECT_NEAR(b.transform().eulerAngles().y, 270, 1e-3f) << c.layer << ": yaw -90";
      Step(10, kStep);
      EXPECT_LT(b.transform().position().x, 3.85f) << c.layer << ": flies back";
    } else {
      EXPECT_NEAR(b.transform().forward().x, 1, 1e-4f) << c.layer;
    }
    // Arm runs anew in each pass, so the wall, the bullets' parent and the manager of this pass
    // are destroyed first, and one frame is run after that.
    Destroy(wall);
    Destroy(&b.transform().parent()->gameObject());
    Destroy(&manager->gameObject());
    Step(1);
  }
}

// The bullet moves 0.2 units a step and so can touch one enemy in several steps; the exact hit
// lists prove that a single hit is counted. The fourth enemy differs from the others in its tag
// and must be passed without a hit or a notice.
TEST_F(GunTest, BulletHitsEveryEnemyOnceAndFliesOn) {
  Arm(/*speed*/ 10, /*range*/ 20);
  Floor();
  RecordingEnemy* a = Target({2, 0.5f, 0});
  RecordingEnemy* b = Target({4, 0.5f, 0});
  RecordingEnemy* c = Target({6, 0.5f, 0});
  RecordingEnemy* untagged = Target({8, 0.5f, 0}, "Untagged");
  std::vector<Enemy*> notified;
  Bullet::OnEnemyHitted.Add(a, std::function<void(Bullet*, Enemy*)>([&](Bullet*, Enemy* e) { notified.push_back(e); }));

  Bullet& bullet = Live(0);
  Fire(bullet, {0, 0.5f, 0}, {1, 0, 0});
  Step(60, kStep);  // 12 units: through all four
  const std::vector<std::pair<int, BulletType>> once{{100, BulletType::Base}};
  EXPECT_EQ(a->hits, once);
  EXPECT_EQ(b->hits, once);
  EXPECT_EQ(c->hits, once);
  EXPECT_TRUE(untagged->hits.empty());
  EXPECT_EQ(notified, (std::vector<Enemy*>{a, b, c}));
  EXPECT_TRUE(bullet.isShooting) << "hits cost no range";
  EXPECT_NEAR(bullet.transform().position().x, 12, 1e-3f);

  // A lying bullet hurts nobody.
  Step(60, kStep);
  // 120 steps would make 24 units, more than the range of 20, so the flight has ended by now.
  ASSERT_FALSE(bullet.isShooting);
  GameObject* lying = &bullet.gameObject();
  // The enemy is put exactly where the bullet lies, so distance cannot be what keeps its hit list
  // empty.
  RecordingEnemy* late = Target(lying->transform().position());
  Step(3, kStep);
  EXPECT_TRUE(late->hits.empty());
}

TEST_F(GunTest, StoppedBulletDropsSlidesAndArmsTheMagnet) {
  Arm(/*speed*/ 5, /*range*/ 1);
  Floor();
  Bullet& b = Live(0);
  int stopped = 0;
  b.OnBulletStopped.Add(&b, std::function<void()>([&] { ++stopped; }));
  Fire(b, {0, 0.5f, 0}, {0, 0, 1});
  Rigidbody* rb = b.GetRigidbody();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->constraints(), 116);
  // Ten steps of 0.1 make exactly the range of 1; the eleventh keeps the check clear of rounding
  // at that limit.
  Step(11, kStep);
  ASSERT_FALSE(b.isShooting);
  const float stopZ = b.transform().position().z;
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(rb->isKinematic());
  // The stop lowers the value by 4, from 116 to 112, and the body is no longer kinematic, so it
  // can drop and slide.
  EXPECT_EQ(rb->constraints(), 112);
  EXPECT_TRUE(b.GetComponent<MagnetBulletWorker>()->isReacting());
  EXPECT_TRUE(b.GetComponent<Animator>()->GetBool("idle"));
  // Flying along +z the sprite stood at 90; the stop settles it at 180, then the same step turns it back
  // to its flight angle, so it lies as it flew.
  EXPECT_LT(Quaternion::Angle(b.GetSkinRotator()->transform().localRotation(), Quaternion::Euler(0, 0, 90)), 1e-2f);
  Step(50, kStep);
  EXPECT_TRUE(b.isActive()) << "it lies on the floor";
  EXPECT_NEAR(b.transform().position().y, 0.15f, 0.02f);
  EXPECT_GT(b.transform().position().z, stopZ + 0.02f) << "slid on along its flight";

  // The magnet pulls it at its speed once it has a target.
  GameObject* hero = GameObject::Create("Hero");
  // The hero stands at the height of the lying bullet and straight ahead of it, so the pull runs
  // along z alone and can be measured there.
  hero->transform().SetPosition({0, 0.15f, 10});
  const Vector3 before = rb->position();
  b.GetComponent<MagnetBulletWorker>()->Setup(&hero->transform());
  Step(5, kStep);
  // 0.2 units in five steps of 0.02 seconds, which is 2 units a second.
  EXPECT_NEAR(rb->position().z - before.z, 5 * 2 * kStep, 0.03f);

  // Hidden, it loses the lying look and the magnet's hold.
  b.Deactivate();
  EXPECT_FALSE(b.GetComponent<Animator>()->GetBool("idle"));
  EXPECT_FALSE(b.GetComponent<MagnetBulletWorker>()->isReacting());
}

// No floor is made here, so nothing holds the bullet once its flight has ended.
TEST_F(GunTest, BulletThatFallsOutOfTheRoomIsAvailableAgain) {
  Arm(/*speed*/ 5, /*range*/ 0.5f);
  Bullet& b = Live(0);
  Fire(b, {0, 0.5f, 0}, {1, 0, 0});
  Step(10, kStep);
  ASSERT_FALSE(b.isShooting);
  int frames = 0;
  // The limit of 200 frames ends the test with a failure instead of an endless loop if the bullet
  // is never hidden. While it is active it may not be seen lower than -1.1.
  while (b.isActive() && frames < 200) {
    EXPECT_GE(b.transform().position().y, -1.1f);
    Step(1, kStep);
    ++frames;
  }
  EXPECT_FALSE(b.isActive());
  EXPECT_LT(frames, 200);
  EXPECT_EQ(manager->GetAvailableCount(), 2);
}

// The range of 0.4 is spent after a few steps of 0.1, so the first bullet lies after ten steps,
// while the second, fired one step before the event, is still flying.
TEST_F(GunTest, CorridorPassageHidesFlyingAndLyingBullets) {
  Arm(/*speed*/ 5, /*range*/ 0.4f);
  Floor();
  Fire(Live(0), {0, 0.5f, 0}, {1, 0, 0});
  Step(10, kStep);
  Fire(Live(1), {0, 0.5f, 3}, {1, 0, 0});
  Step(1, kStep);
  ASSERT_TRUE(Live(0).isActive());
  ASSERT_FALSE(Live(0).isShooting);
  ASSERT_TRUE(Live(1).isShooting);
  Control::OnPlayerTunnelEnter.Raise(nullptr);
  EXPECT_EQ(manager->GetAvailableCount(), 2);

  Fire(Live(0), {0, 0.5f, 0}, {1, 0, 0});
  EXPECT_TRUE(Live(0).isShooting) << "a hidden bullet fires anew";
  Control::OnPlayerTunnelExit.Raise(nullptr);
  // The exit event hides flying bullets just as the enter event does; the second bullet has been
  // hidden since then.
  EXPECT_EQ(manager->GetAvailableCount(), 2);
}

TEST_F(GunTest, SkinFollowsTheFlightAndSettlesFlat) {
  GameObject* base = GameObject::Create("Base");
  GameObject* skin = GameObject::Create("Skin", &base->transform());
  auto* rotator = skin->AddComponent<BulletSkinRotator>();
  rotator->Initialize(base->transform());
  struct Fly {
    float yaw, z;
  };
  // The flight angle is 90 less the yaw: 90 - 0 = 90, 90 - 90 = 0, and 90 - 270 = -180, which
  // reads as 180.
  for (const Fly f : {Fly{0, 90}, Fly{90, 0}, Fly{270, 180}}) {
    base->transform().SetEulerAngles({0, f.yaw, 0});
    rotator->DoFlyRotationMagic();
    EXPECT_NEAR(skin->transform().localEulerAngles().z, f.z, 1e-3f) << f.yaw;
  }
  struct Settle {
    bool water;
    float z, settledX, settledZ;
  };
  // Outside water, 45 and 300 settle at 0 while 180 stays. In water, 180 also gets a half turn
  // about x, and 30 settles at 0.
  for (const Settle s : {Settle{false, 45, 0, 0}, Settle{false, 300, 0, 0}, Settle{false, 180, 0, 180},
                         Settle{true, 180, 180, 180}, Settle{true, 30, 0, 0}}) {
    rotator->isWater = s.water;
    skin->transform().SetLocalEulerAngles({0, 0, s.z});
    rotator->Stop();
    // Rotations are compared, not angles, because one rotation has several sets of angles: (180,
    // 0, 180) is the same turn as (0, 180, 0).
    EXPECT_LT(Quaternion::Angle(skin->transform().localRotation(), Quaternion::Euler(s.settledX, 0, s.settledZ)), 1e-2f)
        << s.z << (s.water ? " water" : "");
  }
}

// Rank 0 and anything below it show the bullet's own text under descCode; ranks 1 and 2 show the
// texts of its first and second ability.
TEST_F(GunTest, DescriptionsByRank) {
  Arm();
  Bullet& b = Live(0);
  b.properties.descCode = "ID_BULLET_BASE_DESC";
  GameObject* texts = GameObject::Create("Texts");
  texts->AddComponent<LocalizationProperties>();
  texts->AddComponent<LocalizationDictionary>()->Build(
      "\"ID\",\"ENG\"\n\"ID_BULLET_BASE_DESC\",\"Sturdy\"\n\"ID_BULLET_ABIL_REDIRECT_TO_ENEMY\",\"Seeks\"\n"
      "\"ID_BULLET_ABIL_REDIRECT_TO_PLAYER\",\"Returns\"");
  EXPECT_EQ(b.GetDescription(0), "Sturdy");
  EXPECT_EQ(b.GetDescription(-1), "Sturdy");
  EXPECT_EQ(b.GetDescription(1), "Seeks");
  EXPECT_EQ(b.GetDescription(2), "Returns");
  EXPECT_EQ(Bullet::transparentIconColor().a, 0.25f);
  try {
    BulletAbilityFactory::GetAbilityClass(b, BulletAbilityType::None);
    // Reached only if nothing was thrown; without it a factory that returned normally would pass
    // unnoticed.
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "There is no implementation for ability: None");
  }
}
