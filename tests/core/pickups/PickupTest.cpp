// Ammunition drops and pick-ups: the growing chances, the drop of one or two kinds, the tables per level
// setting and their faults, collecting by the hero's body only, and the magnet sphere's radius.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/pickups/CollectableAmmoManager.h"
#include "core/pickups/CollectableAmmoSpawnerOnDeath.h"
#include "core/pickups/CollectableObjectKMF.h"
#include "core/pickups/MagnetBulletZone.h"
#include "dungeon/Room.h"
#include "enemies/TestEnemy.h"
#include "platform/services/Random.h"
#include "progression/Bank.h"
#include "progression/Boosters.h"
#include "progression/LevelConfigMan.h"
#include "progression/SaveMeSystem.h"
#include "support/PlayField.h"

using namespace Brimvault;

namespace {
CollectableAmmoChance Chance(BulletType type, float base = 10) {
  CollectableAmmoChance c;
  c.bulletType = type;
  c.baseChance = base;
  c.Initialize();
  return c;
}

class PickupTest : public PlayFieldTest {
 protected:
  /// A drop manager whose data has a laboratory table of these chances and a sewerage table of Base.
  CollectableAmmoManager& MakeManager(std::vector<CollectableAmmoChance> laboratory) {
    auto data = std::make_shared<CollectableAmmoProperties>();
    for (const char* name : {"ammo-base", "ammo-carbon"}) data->ammoPrefs.emplace_back(content->Template(name)->GetComponent<CollectableAmmo>());
    data->settingsProperties.push_back({LevelSetting::laboratory, std::move(laboratory)});
    data->settingsProperties.push_back({LevelSetting::sewerage, {Chance(BulletType::Base)}});
    GameObject* go = GameObject::Create("Drops");
    go->SetActive(false);
    go->AddComponent<CollectableAmmoManager>()->propertiesTemplate = data;
    go->SetActive(true);
    return *go->GetComponent<CollectableAmmoManager>();
  }
  std::vector<BulletType> Items() {
    std::vector<BulletType> out;
    for (auto* a : runtime->FindObjectsOfType<CollectableAmmo>()) {
      if (!a->IsDestroyPending()) out.push_back(a->bulletType);
    }
    return out;
  }
  static std::string ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};
}  // namespace

TEST_F(PickupTest, ChancesGrowByAThirdOfTheirStepAndStartOverOnlyOnSuccess) {
  CollectableAmmoChance c = Chance(BulletType::Base);
  for (int i = 0; i < 3; ++i) c.NextStep();
  EXPECT_NEAR(c.currentChance(), 11, 1e-4f);
  Random::Script({50});
  EXPECT_FALSE(c.Do());
  EXPECT_NEAR(c.currentChance(), 11, 1e-4f) << "a miss keeps the chance";
  Random::Script({10.5f});
  EXPECT_TRUE(c.Do());
  EXPECT_FLOAT_EQ(c.currentChance(), 10) << "a success starts over";

  // Grown to 100, only a draw of exactly 100 fails, unless the floor is a boss floor.
  c.SetCurrentChance(100);
  Random::Script({100});
  EXPECT_FALSE(c.Do());
  LevelConfigMan* levels = GameObject::Create("Levels")->AddComponent<LevelConfigMan>();
  levels->levelFloor = LevelConfigMan::BOSS_FLOOR;
  c.SetCurrentChance(100);
  Random::Script({100});
  EXPECT_TRUE(c.Do()) << "the boss boost of 1 is added for the roll";
}

TEST_F(PickupTest, ADropMakesDifferentKindsEachOnItsOwnRoll) {
  CollectableAmmoManager& drops = MakeManager({Chance(BulletType::Base, 100), Chance(BulletType::Carbon, 100)});
  drops.UpdateSetting(LevelSetting::laboratory);
  Random::Script({/*count*/ 2, /*pick*/ 1, /*roll*/ 50, /*pick*/ 0, /*roll*/ 50});
  drops.SpawnCollectableAmmo(Vector3(1, 0, 1));
  EXPECT_EQ(Items(), (std::vector<BulletType>{BulletType::Carbon, BulletType::Base}));

  // A table of one kind makes at most one item, even when two are asked for.
  drops.UpdateSetting(LevelSetting::sewerage);
  const std::size_t before = Items().size();
  Random::Script({2, 0, 5});
  drops.SpawnCollectableAmmo(Vector3(2, 0, 2));
  EXPECT_EQ(Items().size(), before + 1);
  EXPECT_EQ(Random::scriptedLeft(), 0u);
}

TEST_F(PickupTest, RoomsGrowTheSelectedTableAndANewSettingResetsTheOld) {
  CollectableAmmoManager& drops = MakeManager({Chance(BulletType::Base)});
  CollectableAmmoProperties& data = *drops.propertiesTemplate;
  Room* room = GameObject::Create("Room")->AddComponent<Room>();
  Room::OnRoomEntered.Raise(room, false);  // before any setting: nothing to grow, no fault
  EXPECT_TRUE(log.errors().empty());

  drops.UpdateSetting(LevelSetting::laboratory);
  for (int i = 0; i < 3; ++i) Room::OnRoomEntered.Raise(room, false);
  Room::OnRoomEntered.Raise(room, true);  // a cleared room changes nothing
  EXPECT_NEAR(data.settingsProperties[0].bulletChances[0].currentChance(), 11, 1e-4f);
  drops.UpdateSetting(LevelSetting::sewerage);
  EXPECT_FLOAT_EQ(data.settingsProperties[0].bulletChances[0].currentChance(), 10);
  EXPECT_EQ(drops.GetCurrentSettingBulletTypes(), std::vector<BulletType>{BulletType::Base});
}

TEST_F(PickupTest, FaultsNameWhatIsMissingAndADeathGoesOnPastAFailedDrop) {
  CollectableAmmoManager& drops = MakeManager({Chance(BulletType::Base)});
  EXPECT_EQ(ErrorOf([&] { drops.SpawnCollectableAmmo(Vector3()); }), "Current setting properties is NULL");
  EXPECT_EQ(ErrorOf([&] { drops.ForceReset(); }), "Current setting properties is NULL");
  EXPECT_EQ(ErrorOf([&] { drops.UpdateSetting(LevelSetting::cyber); }), "Can not find properties of setting: cyber");
  EXPECT_EQ(ErrorOf([&] { drops.SpawnCollectableAmmo(BulletType::Fraction, Vector3()); }),
            "There is no ammo pref with bulletType: Fraction");

  // An enemy with a drop dies before any setting was chosen: the error is logged, the death goes on.
  GameObject* enemyObject = GameObject::Create("Enemy");
  auto* enemy = enemyObject->AddComponent<TestEnemy>();
  enemyObject->AddComponent<CollectableAmmoSpawnerOnDeath>()->InitializeOld();
  bool toldLater = false;
  enemy->OnDeath.Add(enemy, [&](Enemy*) { toldLater = true; });
  enemy->Hit(enemy->lifes, BulletType::Base);
  EXPECT_TRUE(toldLater);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "Current setting properties is NULL");
  Step(1);
  EXPECT_FALSE(enemyObject->GetComponent<CollectableAmmoSpawnerOnDeath>()) << "the drop removes itself";
}

TEST_F(PickupTest, ThePileIsCollectedByTheLivingHerosBodyOnceAndNeverFromItsSpheres) {
  Control& hero = MakeHero({0, 0.5f, 0});
  // The hero's aim and magnet spheres, as on the hero template.
  for (const char* name : {"AimZone", "Magnet"}) {
    GameObject* sphere = GameObject::Create(name, &hero.transform());
    sphere->layer = LayerMask::NameToLayer("PlayerSphere");
    auto* c = sphere->AddComponent<SphereCollider>();
    c->SetRadius(3);
    c->SetIsTrigger(true);
  }
  GameObject* far = Make("coin-pile", {2.6f, 0.5f, 0});  // inside both spheres, out of its magnet's reach
  far->GetComponent<CollectableObjectKMF>()->count = 7;
  Steps(5);
  EXPECT_EQ(TarrowickGD::Bank::mainCurrencySession, 0);

  GameObject* near = Make("coin-pile", {0.3f, 0.5f, 0});
  near->GetComponent<CollectableObjectKMF>()->count = 3;
  Control::lifes = 0;  // dead
  Steps(3);
  Control::lifes = 5;
  SaveMeSystem::isActive = true;  // the last chance runs
  Steps(3);
  EXPECT_EQ(TarrowickGD::Bank::mainCurrencySession, 0);
  SaveMeSystem::isActive = false;
  Steps(3);
  EXPECT_EQ(TarrowickGD::Bank::mainCurrencySession, 3) << "collected on a later stay, once";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(PickupTest, TheMagnetSphereGrowsWithItsMultiplierUpToItsLimit) {
  GameObject* hero = GameObject::Create("Hero");
  GameObject* sphere = GameObject::Create("Magnet", &hero->transform());
  auto* collider = sphere->AddComponent<SphereCollider>();
  collider->SetIsTrigger(true);
  sphere->AddComponent<MagnetBulletZone>();
  Step(1);
  for (auto [multiplier, radius] : {std::pair{0.5f, 1.5f}, {1.0f, 3.0f}, {2.0f, 5.0f}, {10.0f, 5.0f}}) {
    Boosters::SetBoostMagnetRange(multiplier);
    EXPECT_FLOAT_EQ(collider->radius(), radius) << "multiplier " << multiplier;
  }
}
