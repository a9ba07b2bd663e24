// Kill rewards: the drop tables' rolls, the toss, homing, and what each reward pays when the hero's body
// touches it. Draws are scripted.
#include <gtest/gtest.h>

#include "dungeon/Room.h"
#include "platform/core/Time.h"
#include "platform/services/Random.h"
#include "progression/Bank.h"
#include "progression/KillReward.h"
#include "progression/KillRewardController.h"
#include "progression/KillRewardPickUp.h"
#include "progression/LevelConfigMan.h"
#include "support/PlayField.h"

using TarrowickGD::Bank;

namespace {
class KillRewardTest : public PlayFieldTest {
 protected:
  /// A drop table at the position (the room's walls are far away).
  template <class Table = KillReward>
  Table& MakeTable(std::vector<std::pair<std::string, float>> entries, const Vector3& at = {0, 0, 0}) {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetPosition(at);
    Table* table = enemy->AddComponent<Table>();
    for (auto& [name, chance] : entries) table->killProps.push_back({content->Template(name), chance});
    return *table;
  }
  std::vector<KillRewardPickUp*> Rewards() {
    std::vector<KillRewardPickUp*> out;
    for (auto* r : runtime->FindObjectsOfType<KillRewardPickUp>()) {
      if (!r->IsDestroyPending()) out.push_back(r);
    }
    return out;
  }
};
}  // namespace

TEST_F(KillRewardTest, EveryEntryRollsAndAMobTableDropsAtMostOneByRunningSum) {
  // 100 drops without a draw, 0 never: draws are a direction and a power per drop, one per other roll.
  KillReward& all = MakeTable({{"reward-coins", 100}, {"reward-life", 0}, {"reward-coins", 50}});
  Random::Script({0, 2, /*0 %*/ 0, /*50 %*/ 49.9f, 0, 2});
  all.SpawnRewards();
  EXPECT_EQ(Rewards().size(), 2u);
  EXPECT_EQ(Random::scriptedLeft(), 0u);
  all.SpawnRewards();
  EXPECT_EQ(Rewards().size(), 2u) << "a table spawns once";

  struct Case {
    float draw;
    int drops;
    KillRewardType type;
  } const cases[] = {{29.9f, 1, KillRewardType::KMF}, {59.9f, 1, KillRewardType::Life}, {60, 0, KillRewardType::None}};
  for (const Case& c : cases) {
    for (auto* r : Rewards()) Destroy(&r->gameObject());
    Step(1);
    KillRewardMob& mob = MakeTable<KillRewardMob>({{"reward-coins", 30}, {"reward-life", 30}});
    Random::Script({c.draw, 0, 2});
    mob.SpawnRewards();
    const auto dropped = Rewards();
    ASSERT_EQ(static_cast<int>(dropped.size()), c.drops) << "draw " << c.draw;
    if (c.drops) {
      EXPECT_EQ(dropped[0]->type, c.type) << "draw " << c.draw;
    }
  }
}

TEST_F(KillRewardTest, TheTossAndAnEnemyWalledInAllRound) {
  // Walls 2 units away on every side, higher than the rays: no direction is free.
  for (const Vector3& at : {Vector3(2.5f, 1, 0), Vector3(-2.5f, 1, 0), Vector3(0, 1, 2.5f), Vector3(0, 1, -2.5f)}) {
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = LayerMask::NameToLayer("MainWall");
    wall->transform().SetPosition(at);
    wall->AddComponent<BoxCollider>()->SetSize({at.x == 0 ? 6.0f : 1.0f, 2, at.z == 0 ? 6.0f : 1.0f});
  }
  KillReward& walled = MakeTable({{"reward-coins", 100}});
  Random::Script({0, 4});
  walled.SpawnRewards();
  EXPECT_TRUE(log.Contains("Can not find any available directions."));
  ASSERT_EQ(Rewards().size(), 1u);
  const Vector3 up = Rewards()[0]->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(up.x, 0, 1e-4f);
  EXPECT_NEAR(up.z, 0, 1e-4f);
  EXPECT_NEAR(up.y, 4, 1e-4f) << "straight up with the whole power";

  // A free toss along (1, 0, 1) with power 2 on a body of mass 1.
  GameObject* reward = Make("reward-coins", {10, 0.3f, 0});
  reward->GetComponent<KillRewardController>()->minPower = 2;
  reward->GetComponent<KillRewardController>()->maxPower = 2;
  reward->GetComponent<KillRewardController>()->Fly({1, 0, 1});
  const Vector3 v = reward->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, 1.361f, 1e-3f);
  EXPECT_NEAR(v.y, 0.544f, 1e-3f);
  EXPECT_NEAR(v.z, 1.361f, 1e-3f);
}

TEST_F(KillRewardTest, HomingCoinsPayOnceAndALifeWaitsUntilTheHeroIsHurt) {
  Control& hero = MakeHero({5, 0.5f, 0}, 2);  // two colliders tagged "Player"
  GameObject* coins = Make("reward-coins", {0, 0.3f, 0});
  // Refs: a collected reward removes itself at the end of its frame.
  Ref<KillRewardPickUp> coinsPickUp = coins->GetComponent<KillRewardPickUp>();
  auto* body = coins->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  coinsPickUp->Setup(&hero.transform());
  Steps(2);
  const float before = body->position().x;
  Steps(1);
  EXPECT_NEAR(body->position().x - before, 0.2f, 0.01f) << "10 units a second, one 0.02 s step";
  Steps(40);
  EXPECT_EQ(Bank::mainCurrencySession, 5) << "5..5 pays 5, once for both colliders";
  EXPECT_TRUE(!coinsPickUp || coinsPickUp->isCollected());

  GameObject* life = Make("reward-life", {5, 0.3f, 0});
  life->GetComponent<Rigidbody>()->SetUseGravity(false);
  Ref<KillRewardPickUp> lifePickUp = life->GetComponent<KillRewardPickUp>();
  lifePickUp->Setup(&hero.transform());
  Steps(5);
  EXPECT_FALSE(lifePickUp->isCollected()) << "at full lives the life stays";
  EXPECT_FALSE(lifePickUp->target) << "and the magnet does not draw it";
  const int full = Control::lifes;
  hero.Hit(1);
  Steps(2);
  EXPECT_TRUE(!lifePickUp || lifePickUp->isCollected());
  EXPECT_EQ(Control::lifes, full);

  // The older catalogue has no skin left to give: skin rewards vanish at once.
  for (const char* skin : {"reward-weapon-skin", "reward-clothes-skin"}) {
    EXPECT_TRUE(Make(skin, {-5, 0, 0})->GetComponent<KillRewardPickUp>()->IsDestroyPending()) << skin;
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(KillRewardTest, ARewardLiesUnderTheCurrentRoomOnlyWhileThatRoomLives) {
  GameObject::Create("Levels")->AddComponent<LevelConfigMan>();
  GameObject* roomObject = GameObject::Create("Room");
  Room::currentRoom = roomObject->AddComponent<Room>();
  EXPECT_EQ(Make("reward-coins", {0, 0, 0})->transform().parent(), &roomObject->transform());
  Destroy(roomObject);
  Step(1);
  EXPECT_EQ(Make("reward-coins", {0, 0, 0})->transform().parent(), nullptr) << "no room, no parent";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
