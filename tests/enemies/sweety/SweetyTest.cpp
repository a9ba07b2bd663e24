// The sweety in a walled room, from its shipped template: stepping aside from other enemies, shooting,
// walls in its way and the burst at its death.
#include <vector>

#include "enemies/ShooterRoom.h"
#include "enemies/sweety/Sweety.h"
#include "enemies/sweety/SweetyAnimControl.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/Random.h"

namespace {

/// Another enemy standing by: alive until the test says otherwise.
class Bystander : public Enemy {
 public:
  // Full lives make it count as living; a test that wants it dead sets curLifes to 0 after the
  // object is activated.
  void Awake() override { curLifes = lifes; }
  static void Describe(Fields<Bystander>& f) { f.Inherit<Enemy>(); }
};
REGISTER_COMPONENT(Bystander, "SweetyTest.Bystander");

// Tests place a sweety, add a neighbour, hero or wall at a measured distance from it, and read its
// flags, its log lines or the hero's lives after a few steps. Cases run in one room, so each loop
// destroys its objects and steps once before the next.
class SweetyTest : public ShooterRoomTest {
 protected:
  Sweety& MakeSweety(const Vector3& at = {-4, 0.2f, 0}) { return Place<Sweety>("enemy-sweety-normal", at); }
  /// A living enemy that the sweety's sense sphere lists: a hit box tagged "Enemy" on the enemy layer.
  Bystander& Neighbour(const Vector3& at) {
    GameObject* go = GameObject::Create("Neighbour");
    // Kept inactive while it is assembled, so it wakes with its position, hit box and enemy
    // component all in place.
    go->SetActive(false);
    go->transform().SetPosition(at);
    GameObject* box = GameObject::Create("HitBox", &go->transform());
    box->tag = "Enemy";
    box->layer = LayerMask::NameToLayer("Enemy");
    auto* c = box->AddComponent<SphereCollider>();
    c->SetRadius(0.5f);
    c->SetIsTrigger(true);
    auto* e = go->AddComponent<Bystander>();
    go->SetActive(true);
    return *e;
  }
};

// The limit of 8 is inclusive: 8 makes it step aside and 8.01 does not. A dead enemy is ignored
// even at 3.
TEST_F(SweetyTest, StepsAsideFromAnEnemyAtEightButNotJustFarther) {
  struct Case {
    float distance;
    bool dead;
    bool stepsAside;
  };
  for (const Case c : std::vector<Case>{{8.f, false, true}, {8.01f, false, false}, {3.f, true, false}}) {
    Sweety& s = MakeSweety();
    Pin(s);
    Bystander& other = Neighbour(s.transform().position() + Vector3(c.distance, 0, 0));
    if (c.dead) other.curLifes = 0;
    Steps(2);
    EXPECT_EQ(s.isWalkingRandom, c.stepsAside) << "an enemy at " << c.distance << (c.dead ? ", dead" : "");
    ::Destroy(&s.gameObject());
    ::Destroy(&other.gameObject());
    Steps(1);
  }
}

TEST_F(SweetyTest, ADestroyedNeighbourLeavesTheList) {
  Sweety& s = MakeSweety();
  Bystander& other = Neighbour(s.transform().position() + Vector3(6, 0, 0));
  Steps(2);
  ASSERT_EQ(s.enemies.size(), 1u) << "listed once, the sweety's own hit box not at all";
  // A destroyed object leaves no exit notice: the next enemy check prunes it.
  ::Destroy(&other.gameObject());
  Steps(1);
  // The neighbour at 6 had set this flag. Cleared here, it would be set again by the next check if
  // the destroyed enemy still counted.
  s.isWalkingRandom = false;
  Steps(1);
  EXPECT_TRUE(s.enemies.empty());
  EXPECT_FALSE(s.isWalkingRandom);
}

// In 1.1 s there is room for two half-second waits, ending at 0.5 and 1.0, hence 2 shots; each
// other row breaks one condition and expects none.
TEST_F(SweetyTest, ShootsEveryHalfSecondOnlyInRangeInSightAndOutsideTheLastChance) {
  struct Case {
    const char* what;
    float heroAt;
    bool wall;
    bool lastChance;
    int shots;
  };
  for (const Case c : std::vector<Case>{{"in range", 11, false, false, 2},
                                        {"out of range", 12.5f, false, false, 0},
                                        {"behind a wall", 11, true, false, 0},
                                        {"in the last chance", 11, false, true, 0}}) {
    Sweety& s = MakeSweety({-6, 0.2f, 0});
    // Standing still keeps the distance as given; otherwise it could walk from 12.5 into range.
    s.speed = 0;
    Control& hero = HeroBeside(s, c.heroAt);
    GameObject* wall = c.wall ? WallAt(s.transform().position() + Vector3(5, 0, 0)) : nullptr;
    // A static flag that outlives the sweety, so it is lowered again before the next case.
    SaveMeSystem::isActive = c.lastChance;
    // Shots are counted from log lines, so those of the previous case must go first.
    log.Clear();
    s.SetTargetImmediately(&hero.transform());
    StepSeconds(1.1f);
    EXPECT_EQ(Logged("shoots"), c.shots) << c.what;
    SaveMeSystem::isActive = false;
    for (GameObject* g : {&s.gameObject(), &hero.gameObject(), wall}) {
      if (g) ::Destroy(g);
    }
    Steps(1);
  }
}

TEST_F(SweetyTest, AWallWithinOneAndAHalfHoldsItInPlaceWhileItFacesAndWalks) {
  Random::Script(std::vector<float>(400, 0.f));  // every bearing straight at the hero
  Sweety& s = MakeSweety({-6, 0.2f, 0});
  const Vector3 start = s.transform().position();
  // Centred 1.7 ahead and 1 wide, so the near face is at 1.7 - 0.5 = 1.2, inside the 1.5 limit.
  WallAt(start + Vector3(1.7f, 0, 0), {1, 2, 6});  // its face 1.2 ahead
  Control& hero = HeroBeside(s, 16);
  s.SetTargetImmediately(&hero.transform());
  StepSeconds(0.5f);
  EXPECT_NEAR(s.transform().position().x, start.x, 0.01f);
  EXPECT_TRUE(s.anim->mainAnim->GetBool("walk"));
  EXPECT_NEAR(s.anim->transform().localEulerAngles().y, 0, 0.01f) << "faces right, toward the hero";
}

// The loss must equal explosionDamage exactly, so a second helping of damage would fail as surely
// as none.
TEST_F(SweetyTest, TheBurstHurtsTheHeroOnceAndNeverThroughAWall) {
  for (const bool walled : {false, true}) {
    Sweety& s = MakeSweety();
    Control& hero = MakeHero(s.transform().position() + Vector3(2, 0, 0), 2);
    GameObject* wall = walled ? WallAt(s.transform().position() + Vector3(1, 0, 0), {0.3f, 2, 4}) : nullptr;
    Steps(2);
    // The lives are static and not tied to this hero object, so each pass compares with the count
    // just before the hit.
    const int before = Control::lifes;
    // No step runs between this hit and the checks: the burst has to do its damage within the
    // call.
    s.Hit(s.lifes, BulletType::Base);
    EXPECT_TRUE(s.isDead());
    EXPECT_EQ(Control::lifes, before - (walled ? 0 : s.explosionDamage)) << (walled ? "walled off" : "in the open");
    for (GameObject* g : {&s.gameObject(), &hero.gameObject(), wall}) {
      if (g) ::Destroy(g);
    }
    Steps(1);
  }
}

}  // namespace
