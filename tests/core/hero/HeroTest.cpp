// The hero: walking by the stick, lives and hits, the death's spill, and the corridor passage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bullets/Bullet.h"
#include "core/bullets/BulletManager.h"
#include "core/hero/BodyRotationAnim.h"
#include "core/pickups/CollectableAmmo.h"
#include "core/pickups/CollectableAmmoManager.h"
#include "core/pickups/CollectableObjectKMF.h"
#include "core/hero/Control.h"
#include "core/hero/DeathManager.h"
#include "core/GameTest.h"
#include "dungeon/Door.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "progression/Bank.h"
#include "progression/Boosters.h"
#include "progression/SaveMeSystem.h"

using TarrowickGD::Bank;

namespace {
// Tests begin in "Tutorial", where a new hero gets its full lives. A test that needs lives to
// carry over has to enter "game" itself.
class HeroTest : public GameTest {
 protected:
  HeroTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    Scenes({{"Tutorial", nullptr}, {"game", nullptr}});
    Enter("Tutorial");
  }
  /// A hero with a body, its death manager and one visible part.
  Control& MakeHero() {
    GameObject* hero = GameObject::Create("Hero");
    // Kept inactive while it is put together, so its components wake only once the body, the death
    // manager and the animator are linked. Switching it on earlier would start them with those
    // links empty.
    hero->SetActive(false);
    body = GameObject::Create("Body", &hero->transform());
    body->AddComponent<Animator>()->SetController(AnimatorController::FromJson(
        Json::parse(R"({"parameters": [{"name": "hit", "type": "trigger"}], "states": [{"name": "Rotate"}]})"), "body"));
    auto* pose = body->AddComponent<BodyRotationAnim>();
    pose->animator = body->GetComponent<Animator>();
    hero->AddComponent<Rigidbody>()->SetUseGravity(false);
    hero->AddComponent<SphereCollider>();
    death = hero->AddComponent<DeathManager>();
    // The death hides the body, so tests read body->activeSelf() to tell whether the hero is shown
    // as dead.
    death->objsToDeactivate = {body};
    Control* c = hero->AddComponent<Control>();
    c->bodyAnimator = pose;
    hero->SetActive(true);
    Step(1);
    return *c;
  }
  GameObject* body = nullptr;
  DeathManager* death = nullptr;
};
}  // namespace

// A stick shorter than 1 scales the speed and a longer one is cut to length 1. (1, 1) has length
// 1.414, so each axis becomes 0.7071 x 4 = 2.828, while 0.3 stays 0.3 x 4 = 1.2.
TEST_F(HeroTest, TheStickSetsTheVelocityAndLongerThanOneIsFullSpeed) {
  Control& hero = MakeHero();
  hero.speed = 4;
  struct Case {
    float h, v;
    Vector3 velocity;
  } const cases[] = {
      {0.6f, 0.8f, {2.4f, 0, 3.2f}},  // length 1: full speed
      {1, 1, {2.828427f, 0, 2.828427f}},  // normalised
      {0.3f, 0, {1.2f, 0, 0}},  // 30 %
      {0, -1, {0, 0, -4}},
  };
  for (const Case& c : cases) {
    hero.InputControl(c.h, c.v);
    const Vector3 v = hero.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4) << c.h << ", " << c.v;
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4) << c.h << ", " << c.v;
  }
  // The boost multiplies the hero's own speed: 4 x 2 = 8.
  Brimvault::Boosters::SetBoostSpeed(2);
  hero.InputControl(1, 0);
  EXPECT_NEAR(hero.GetComponent<Rigidbody>()->velocity().x, 8, 1e-4);
}

TEST_F(HeroTest, WithoutInputTheHeroCoastsAndADeadHeroStands) {
  Control& hero = MakeHero();
  auto* rb = hero.GetComponent<Rigidbody>();
  rb->SetVelocity({10, 0, 0});
  hero.InputControl(0, 0);
  // Without input the speed falls by 40 % per second, applied for one fixed step. With a step of
  // 0.02 s, 10 would become 9.92.
  EXPECT_NEAR(rb->velocity().x, 10 - 10 * 0.4f * Time::fixedDeltaTime(), 1e-4);
  Control::lifes = 0;
  // The stick is pushed fully here, yet the velocity is cleared at once instead of coasting down.
  hero.InputControl(1, 0);
  EXPECT_EQ(rb->velocity(), Vector3::zero());
}

// The base is 5 lives. 5 x 1.5 = 7.5 gives 8 and 5 x 1.3 = 6.5 gives 6, where rounding halves up
// would give 7.
TEST_F(HeroTest, DefaultLivesRoundTheMultipliedLivesHalvesToEven) {
  Control& hero = MakeHero();
  for (auto [boost, lives] : {std::pair{1.0f, 5}, {1.5f, 8}, {1.3f, 6}}) {
    Brimvault::Boosters::SetBoostLifes(boost);
    Control::ResetLifes();
    EXPECT_EQ(Control::lifes, lives) << boost;
    EXPECT_TRUE(hero.MaximumLifes());
  }
}

// Lives are set to 2 before each hero is made, so the value afterwards shows whether its start
// replaced them or kept them.
TEST_F(HeroTest, LivesAreResetOutsideTheLevelSceneAndCarriedOverInIt) {
  Control::lifes = 2;
  MakeHero();
  EXPECT_EQ(Control::lifes, 5);  // in "Tutorial"
  Enter("game");
  Control::lifes = 2;
  MakeHero();
  EXPECT_EQ(Control::lifes, 2);
}

// Takes the lives from 5 to 3 to 0 with cases in between that must cost nothing. The "hit" trigger
// is reset by hand after each check because the test controller has no transition to use it up,
// and an old one would hide a missing reaction.
TEST_F(HeroTest, AHitEqualToTheLivesKillsOnceAndGodModeOnlyReacts) {
  Control& hero = MakeHero();
  int deaths = 0;
  DeathManager::playerDeadEvent.Add(nullptr, [&] { ++deaths; });

  Animator& reaction = *body->GetComponent<Animator>();
  hero.Hit(0);
  EXPECT_EQ(Control::lifes, 5);
  EXPECT_TRUE(reaction.GetTrigger("hit")) << "a hit of nothing still shows";
  reaction.ResetTrigger("hit");
  hero.godMode = true;
  hero.Hit(9);
  EXPECT_EQ(Control::lifes, 5);
  EXPECT_TRUE(reaction.GetTrigger("hit")) << "god mode costs nothing but shows the hit";
  reaction.ResetTrigger("hit");
  hero.godMode = false;
  SaveMeSystem::isActive = true;  // no hits during the last chance
  hero.Hit(9);
  EXPECT_EQ(Control::lifes, 5);
  SaveMeSystem::isActive = false;

  hero.Hit(2);
  EXPECT_EQ(Control::lifes, 3);
  reaction.ResetTrigger("hit");
  // Exactly the lives left: 3 - 3 = 0 already counts as death.
  hero.Hit(3);
  EXPECT_EQ(Control::lifes, 0);
  EXPECT_FALSE(reaction.GetTrigger("hit")) << "the killing hit plays the death instead";
  EXPECT_FALSE(Control::isAlive());
  EXPECT_FALSE(body->activeSelf());
  hero.Hit(1);  // a dead hero takes no more hits
  // Longer than the one-second delay of the event, so a second death started by the extra hit
  // would have been counted too.
  StepSeconds(3);
  EXPECT_EQ(deaths, 1);
}

// Rebirth gives 3 lives, not the full 5. Repairing by 10 then stops at 5 instead of reaching 13.
TEST_F(HeroTest, RepairingIsCappedAtTheDefaultAndRebirthShowsTheHeroAgain) {
  Control& hero = MakeHero();
  hero.Hit(5);
  ASSERT_FALSE(body->activeSelf());
  hero.Rebirth();
  EXPECT_EQ(Control::lifes, 3);
  EXPECT_TRUE(body->activeSelf());
  hero.RepairLife(10);
  EXPECT_EQ(Control::lifes, 5);
}

// The delay runs on scaled time: two seconds at scale 0 add nothing, and then 0.9 s and 0.2 s
// bracket the one second.
TEST_F(HeroTest, ThePlayerDeadEventComesOneSecondOfGameTimeAfterTheDeath) {
  Control& hero = MakeHero();
  int deaths = 0;
  DeathManager::playerDeadEvent.Add(nullptr, [&] { ++deaths; });
  hero.Hit(5);
  Time::SetTimeScale(0);
  StepSeconds(2);
  EXPECT_EQ(deaths, 0);
  Time::SetTimeScale(1);
  StepSeconds(0.9f);
  EXPECT_EQ(deaths, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(deaths, 1);
}

TEST_F(HeroTest, TheDeathSpillsHalfTheRunMoneyRoundedUpInPilesOfAHundred) {
  struct Case {
    int run;
    // Sizes in the order they are dropped. 399 spills 200 as two hundreds and keeps 199; 201
    // spills 101 as 100 and 1 and keeps 100.
    std::vector<int> piles;
  } const cases[] = {{0, {}}, {1, {1}}, {399, {100, 100}}, {201, {100, 1}}};
  GameObject* pileTemplate = GameObject::Create("Coins");
  pileTemplate->SetActive(false);
  pileTemplate->AddComponent<CollectableObjectKMF>();
  Control& hero = MakeHero();
  death->kmfPref = pileTemplate->GetComponent<CollectableObjectKMF>();
  for (const Case& c : cases) {
    Bank::mainCurrencySession = c.run;
    // The previous case left the hero dead, and a dead hero ignores hits, so it needs lives again
    // before it can die once more.
    Control::ResetLifes();
    hero.Hit(99);
    std::vector<int> piles;
    for (auto* pile : FindObjectsOfType<CollectableObjectKMF>(true)) {
      // The search includes inactive objects and so finds the template too, which is not a dropped
      // pile.
      if (&pile->gameObject() == pileTemplate) continue;
      piles.push_back(pile->count);
      Destroy(&pile->gameObject());
    }
    EXPECT_EQ(piles, c.piles) << c.run;
    EXPECT_EQ(Bank::mainCurrencySession, c.run / 2) << c.run;
    Step(1);
  }
}

// Ammunition drops only when the last chance was used and a drop manager exists; otherwise the run
// keeps it all. Each item becomes its own object: of 5, 3 are dropped and 2 stay.
TEST_F(HeroTest, AfterAUsedLastChanceTheDeathSpillsHalfTheRunAmmunitionRoundedUp) {
  struct Case {
    const char* name;
    bool lastChanceUsed, dropManager;
    int run, spilled, left;
  } const cases[] = {{"one item", true, true, 1, 1, 0},
                     {"five items", true, true, 5, 3, 2},
                     {"no drop manager", true, false, 5, 0, 5},
                     {"last chance not used", false, true, 5, 0, 5}};
  auto prototype = [&](const char* name) {
    return runtime->NewObject(name, std::make_unique<Transform>(), &runtime->prototypeScene());
  };
  GameObject* bullet = prototype("Base bullet");
  bullet->AddComponent<Brimvault::Bullet>()->type = BulletType::Base;
  GameObject* item = prototype("Base ammo");
  item->AddComponent<Brimvault::CollectableAmmo>()->bulletType = BulletType::Base;
  auto* bullets = GameObject::Create("Bullets")->AddComponent<Brimvault::BulletManager>();
  bullets->bulletPrefs = {bullet->GetComponent<Brimvault::Bullet>()};
  Control& hero = MakeHero();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dropManager) {
      GameObject::Create("Drops")->AddComponent<Brimvault::CollectableAmmoManager>()->ammoPrefs = {
          item->GetComponent<Brimvault::CollectableAmmo>()};
    }
    SaveMeSystem::alreadyUsed = c.lastChanceUsed;
    // Clears what the previous case left, such as the 2 after "five items". It relies on the count
    // stopping at zero, so that the next line sets it to exactly c.run.
    bullets->SubstructAmmoSession(BulletType::Base, 1000);
    bullets->AddAmmoSession(BulletType::Base, c.run, false);
    Control::ResetLifes();
    hero.Hit(99);
    int spilled = 0;
    for (auto* drop : FindObjectsOfType<Brimvault::CollectableAmmo>(true)) {
      if (&drop->gameObject() == item) continue;
      ++spilled;
      Destroy(&drop->gameObject());
    }
    EXPECT_EQ(spilled, c.spilled);
    EXPECT_EQ(bullets->GetAmmoSessionCount(BulletType::Base), c.left);
    // The manager is reached through a static instance, so it has to go before the next case, or
    // "no drop manager" would still find one.
    if (Brimvault::CollectableAmmoManager::instance) {
      Destroy(&Brimvault::CollectableAmmoManager::instance->gameObject());
    }
    Step(1);
  }
}

namespace {
/// Two rooms joined by a corridor of no length, and a log of what happened in which order.
struct Corridor {
  Room* from = nullptr;
  Room* to = nullptr;
  Door* exitDoor = nullptr;
  Door* arrivalDoor = nullptr;
  Tunnel* tunnel = nullptr;
};
Corridor MakeCorridor() {
  Corridor c;
  c.from = GameObject::Create("Room A")->AddComponent<Room>();
  c.to = GameObject::Create("Room B")->AddComponent<Room>();
  c.exitDoor = GameObject::Create("Door A")->AddComponent<Door>();
  c.exitDoor->OwnerRoom = c.from;
  GameObject* b = GameObject::Create("Door B");
  b->transform().SetPosition({20, 0, 0});
  c.arrivalDoor = b->AddComponent<Door>();
  c.arrivalDoor->OwnerRoom = c.to;
  // Points from door B back along -x, so the hero comes out one unit from the door, at x = 20 - 1
  // = 19.
  c.arrivalDoor->Normal = {-1, 0, 0};
  c.tunnel = GameObject::Create("Tunnel")->AddComponent<Tunnel>();
  c.tunnel->door1 = c.exitDoor;
  c.tunnel->door2 = c.arrivalDoor;
  return c;
}
GameObject* MakeEnemy(const char* name, Vector3 at) {
  GameObject* enemy = GameObject::Create(name);
  enemy->transform().SetPosition(at);
  enemy->AddComponent<Enemy>();
  // The collider sits on a child, as the sweep must remove the whole enemy and not just the object
  // whose collider it finds.
  GameObject* hitbox = GameObject::Create("Hitbox", &enemy->transform());
  hitbox->layer = LayerMask::NameToLayer("Enemy");
  hitbox->AddComponent<BoxCollider>();
  return enemy;
}
}  // namespace

// No frame runs between the call and the checks on the order, so entering, changing rooms and
// leaving must all happen inside MakeMeTunnel. The listeners check the state halfway through.
TEST_F(HeroTest, ACorridorOfNoLengthIsPassedInsideTheCallAndSweepsTheEnemiesAtTheArrival) {
  Control& hero = MakeHero();
  Corridor c = MakeCorridor();
  c.from->lightUp();
  // A Ref reads as null once its object is destroyed, so it can still be tested after the sweep.
  // One enemy stands on the arrival point, the other 11 units away.
  Ref<GameObject> nearEnemy = MakeEnemy("Near", {19, 1, 0});
  Ref<GameObject> farEnemy = MakeEnemy("Far", {30, 1, 0});
  std::vector<std::string> order;
  Control::OnPlayerTunnelEnter.Add(nullptr, [&](Door* d) {
    order.push_back(d == c.exitDoor ? "enter A" : "enter ?");
    EXPECT_TRUE(hero.IsTunneled());
  });
  Control::OnPlayerTunnelExit.Add(nullptr, [&](Door* d) {
    order.push_back(d == c.arrivalDoor ? "exit B" : "exit ?");
    EXPECT_TRUE(c.to->isLit);
    EXPECT_FALSE(c.from->isLit);
    // The lights have already changed over when the exit is announced, but the room is marked as
    // entered only after the listeners have run.
    EXPECT_FALSE(c.to->entered);
    EXPECT_EQ(hero.transform().position(), Vector3(19, 1, 0));
  });

  hero.MakeMeTunnel(*c.tunnel, *c.exitDoor);
  EXPECT_EQ(order, (std::vector<std::string>{"enter A", "exit B"}));
  EXPECT_FALSE(hero.IsTunneled());
  EXPECT_TRUE(c.to->entered);
  EXPECT_EQ(Room::activeRoom.Get(), c.to);
  // MakeHero() switched gravity off, so it is the passage that turned it on.
  EXPECT_TRUE(hero.GetComponent<Rigidbody>()->useGravity());
  // The swept enemy is gone only after a frame has run.
  Step(1);
  EXPECT_FALSE(nearEnemy);
  EXPECT_TRUE(farEnemy);
}
