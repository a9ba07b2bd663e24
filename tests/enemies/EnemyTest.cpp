// The regular-enemy base on the shipped test enemy: the room clamp, the hits and the bar, the death and
// rebirth sequences, the delayed reaction to the hero, poison, the inert chest and the clip sound relay.
#include <gtest/gtest.h>

#include "enemies/AnimSounds.h"
#include "enemies/ChestDestroyable.h"
#include "enemies/EnemyFixture.h"
#include "enemies/MobAnimControl.h"
#include "enemies/MobLifeBar.h"
#include "enemies/PlayerRadar.h"
#include "enemies/PoisonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/services/Random.h"
#include "platform/ui/Slider.h"
#include "progression/KillReward.h"
#include "services/BrimvaultAnalitycs.h"

namespace {
class CountingReward : public KillReward {
 public:
  int spawned = 0;
  void SpawnRewards() override { ++spawned; }
};

class EnemyTest : public EnemyFixture {
 protected:
  /// Effect templates the poison makes copies of; copies are counted by their marker component.
  GameObject* FxTemplate(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MobAnimControl>();
    return go;
  }
  int Copies(const char* name) {
    int n = 0;
    for (auto* m : runtime->FindObjectsOfType<MobAnimControl>()) {
      if (m->gameObject().name.starts_with(name) && !m->gameObject().IsDestroyPending()) ++n;
    }
    return n - 1;  // the template itself
  }
  static bool BarShown(const Enemy& e) { return e.lifeBar && e.lifeBar->gameObject().activeSelf(); }
};
}  // namespace

TEST_F(EnemyTest, TheRoomClampKeepsOneAndAThirdUnitsInsideEachSideFromOneSecondAfterEnabling) {
  ActiveRoom({20, 0, 30}, {10, 0, 8});
  TestEnemy& far = Spawn({40, 0.5f, 50});
  TestEnemy& near = Spawn({0, 0.5f, 0});
  StepSeconds(0.9f);
  EXPECT_FLOAT_EQ(far.transform().position().x, 40) << "no clamp before the room is known";
  StepSeconds(0.2f);
  const Vector3 a = far.transform().position(), b = near.transform().position();
  EXPECT_NEAR(a.x, 23.2f, 1e-4f);
  EXPECT_NEAR(a.z, 32.2f, 1e-4f);
  EXPECT_FLOAT_EQ(a.y, 0.5f);
  EXPECT_NEAR(b.x, 15.8f, 1e-4f);
  EXPECT_NEAR(b.z, 26.8f, 1e-4f);

  // Disabled at 0.9 s, the room look-up is dropped: no clamp until a full second after enabling again.
  TestEnemy& late = Spawn({40, 0.5f, 50});
  StepSeconds(0.9f);
  late.gameObject().SetActive(false);
  late.gameObject().SetActive(true);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(late.transform().position().x, 40);
  StepSeconds(0.6f);
  EXPECT_NEAR(late.transform().position().x, 23.2f, 1e-4f);

  // With no active room a second after enabling, the enemy is never clamped in that activation.
  Room::activeRoom = nullptr;
  TestEnemy& free = Spawn({40, 0.5f, 50});
  StepSeconds(1.1f);
  ActiveRoom({20, 0, 30}, {10, 0, 8});
  StepSeconds(1);
  EXPECT_FLOAT_EQ(free.transform().position().x, 40);
  EXPECT_FALSE(free.curRoom);
}

TEST_F(EnemyTest, HitsKillOnTheLastLifeAndOtherwiseShowTheShareLeft) {
  struct Row {
    int lifes, damage;
    bool dead;
    int deaths;
    float bar;  // < 0: hidden
  };
  const Row rows[] = {
      {2, 2, true, 1, -1},      // damage equal to the lives kills
      {2, 5, true, 1, -1},      // an overkill dies once
      {3, 1, false, 0, 2.0f / 3},
      {0, 1, true, 0, -1},      // nothing left: nothing happens
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lifes << " lives, a hit of " << r.damage);
    TestEnemy& e = Spawn({0, 0.5f, 0}, 3);
    e.curLifes = r.lifes;
    int deaths = 0;
    e.OnDeath.Add(&e, [&](Enemy* who) { deaths += who == &e; });
    e.Hit(r.damage, BulletType::Base);
    EXPECT_EQ(e.isDead(), r.dead);
    EXPECT_EQ(deaths, r.deaths);
    EXPECT_EQ(BarShown(e), r.bar >= 0);
    if (r.bar >= 0) {
      EXPECT_FLOAT_EQ(e.lifeBar->lifeBarSlider->value(), r.bar);
    }
    e.HitPlain(r.damage);  // a dead enemy loses nothing more, whichever hit
    if (r.dead) {
      EXPECT_EQ(deaths, r.deaths);
    }
  }
}

TEST_F(EnemyTest, TheDeathSequenceDropsPendingHitsAndTellsEveryListenerOnce) {
  GameObject* facade = GameObject::Create("Analytics");
  facade->AddComponent<TarrowickGD::BrimvaultAnalitycs>();
  TestEnemy& e = Spawn({0, 0.5f, 0}, 3);
  auto* rewards = e.gameObject().AddComponent<CountingReward>();
  e.target = &facade->transform();
  e.HitDelay(1, 0.5f, BulletType::Poision);  // still pending when the enemy dies
  e.Hit(1, BulletType::Base);
  ASSERT_TRUE(BarShown(e));

  std::vector<std::string> told;
  auto once = std::make_shared<std::uint64_t>(0);
  *once = e.OnDeath.Add(&e, [&, once](Enemy*) {
    told.push_back("leaves");
    e.OnDeath.RemoveToken(*once);  // a listener that unsubscribes while it is told
  });
  e.OnDeath.Add(&e, [&](Enemy*) { told.push_back("stays"); });
  e.HitPlain(2);

  EXPECT_EQ(told, (std::vector<std::string>{"leaves", "stays"}));
  EXPECT_FALSE(e.target);
  EXPECT_FALSE(e.hitBoxCollider->enabled());
  EXPECT_FALSE(e.solidCollider->enabled());
  EXPECT_FALSE(BarShown(e));
  EXPECT_EQ(rewards->spawned, 1);
  EXPECT_EQ(TarrowickGD::BrimvaultAnalitycs::enemiesKilled, 1);

  // Reborn at once: the dropped delayed hit would have cost a life by now.
  e.Rebirth();
  StepSeconds(1);
  EXPECT_EQ(e.curLifes, 3);
  e.HitPlain(3);
  EXPECT_EQ(told, (std::vector<std::string>{"leaves", "stays", "stays"})) << "the leaver is gone";
  EXPECT_EQ(TarrowickGD::BrimvaultAnalitycs::enemiesKilled, 2);
  EXPECT_EQ(rewards->spawned, 2) << "the base asks every time; the table itself pays once";
}

TEST_F(EnemyTest, RebirthGivesFullLivesCollidersAndTheHeroBackWithTheBarHidden) {
  Control& hero = MakeHero({2, 0.5f, 0});
  GameObject* fx = FxTemplate("Rebirth fx");
  TestEnemy& e = Spawn({0, 0.5f, 0}, 4);
  e.rebirthFX = fx;
  Random::Script({0});
  StepSeconds(0.1f);
  ASSERT_TRUE(e.target);
  ASSERT_EQ(&e.target->root(), &hero.transform()) << "the radar noticed the hero";
  e.HitPlain(1);
  e.HitPlain(3);
  ASSERT_TRUE(e.isDead());
  ASSERT_FALSE(e.body->activeSelf());
  ASSERT_TRUE(e.corpse->activeSelf());

  Random::Script({0});
  e.Rebirth();
  StepSeconds(0.1f);
  EXPECT_EQ(e.curLifes, 4);
  EXPECT_TRUE(e.hitBoxCollider->enabled());
  EXPECT_TRUE(e.solidCollider->enabled());
  EXPECT_FALSE(BarShown(e));
  EXPECT_EQ(Copies("Rebirth fx"), 1);
  ASSERT_TRUE(e.target) << "asked of the radar, the hero being inside it";
  EXPECT_EQ(&e.target->root(), &hero.transform());
  EXPECT_TRUE(e.body->activeSelf());
}

TEST_F(EnemyTest, TheTargetComesWithinEightTenthsOfASecondAndNotAfterDisabling) {
  Control& hero = MakeHero({30, 0.5f, 0});
  TestEnemy& e = Spawn({0, 0.5f, 0});
  for (float draw : {0.0f, 0.8f}) {
    SCOPED_TRACE(draw);
    e.target = nullptr;
    Random::Script({draw});
    e.SetTarget(&hero.transform());
    if (draw > 0) {
      StepSeconds(draw - 0.05f);
      EXPECT_FALSE(e.target);
    }
    StepSeconds(0.1f);
    EXPECT_EQ(e.target.Get(), &hero.transform());
  }
  e.target = nullptr;
  Random::Script({0.5f});
  e.SetTarget(&hero.transform());
  e.gameObject().SetActive(false);
  e.gameObject().SetActive(true);
  StepSeconds(1);
  EXPECT_FALSE(e.target);
}

TEST_F(EnemyTest, PoisonTintsForItsDurationAndMakesItsEffectsOnlyOnALivingEnemy) {
  TestEnemy& e = Spawn({0, 0.5f, 0});
  PoisonController* poison = e.poisonController.Get();
  ASSERT_TRUE(poison);
  poison->fxPref = FxTemplate("Poison fx");
  poison->fxDamagePref = FxTemplate("Damage fx");
  auto* look = e.body->GetComponent<Renderer>();
  ASSERT_TRUE(poison->colorizer);
  const auto tint = [&] { return look->material()->color; };

  // Two poisonings in a row: one tint to their end, two damage effects.
  e.Poison(1);
  StepSeconds(0.5f);
  e.Poison(1);
  EXPECT_EQ(Copies("Poison fx"), 2);
  StepSeconds(0.6f);
  EXPECT_EQ(Copies("Damage fx"), 1);
  EXPECT_EQ(tint(), Color(0, 1, 0, 1));
  StepSeconds(0.5f);
  EXPECT_EQ(Copies("Damage fx"), 2);
  EXPECT_EQ(tint(), Color::white());
  EXPECT_EQ(Copies("Poison fx"), 0) << "each effect goes with its poisoning";

  // A dead enemy poisoned is only tinted.
  e.HitPlain(e.curLifes);
  e.Poison(1);
  EXPECT_EQ(tint(), Color(0, 1, 0, 1));
  StepSeconds(1.1f);
  EXPECT_EQ(Copies("Poison fx"), 0);
  EXPECT_EQ(Copies("Damage fx"), 2);
  EXPECT_EQ(tint(), Color::white());
}

TEST_F(EnemyTest, AChestIsDeadFromTheStartAndNeverDies) {
  GameObject* go = GameObject::Create("Chest");
  auto* chest = go->AddComponent<ChestDestroyable>();
  int deaths = 0;
  chest->OnDeath.Add(chest, [&](Enemy*) { ++deaths; });
  EXPECT_TRUE(chest->isDead());
  chest->Hit(5, BulletType::Base);
  chest->HitPlain(5);
  chest->curLifes = 1;  // even with a life to lose, its death does nothing
  chest->HitPlain(1);
  EXPECT_EQ(deaths, 0);
}

TEST_F(EnemyTest, AClipSoundOutOfRangeIsLoggedAndTheRestPlays) {
  TestEnemy& e = Spawn({0, 0.5f, 0});
  auto* relay = e.body->AddComponent<AnimSFX>();
  relay->baseEnemy = &e;
  relay->sounds = {nullptr, nullptr};
  for (int index : {-1, 0, 1, 2}) EXPECT_TRUE(relay->CallOperation("PlaySFX", OperationArg{index, 0, ""}));
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(log.errors()[0], "Index out of range!");
}
