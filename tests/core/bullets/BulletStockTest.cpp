// Stored stock, ranks and damage of the bullet kinds.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/bullets/Ammo.h"
#include "core/bullets/BulletBase.h"
#include "core/bullets/Damage.h"
#include "platform/services/Prefs.h"
#include "support/Headless.h"

using namespace Brimvault;

namespace {
// Checks how the two ints kept in Prefs for a bullet kind, owned and invested, turn into rank,
// damage and purchase. Tests write them with Store or through a stock object, then ask a Bullet or
// a stock object for the outcome. Bullets and stock objects meet in Prefs, so a stock object made
// before someone else's write keeps its old numbers until Load. The tests also rely on Prefs
// starting without these keys.
class BulletStockTest : public HeadlessTest {
 protected:
  /// A bullet as a template is: its fields set, no hook run.
  template <class B = Bullet>
  B& MakeBullet(BulletType type, std::vector<int> thresholds = {5, 10, 20}) {
    GameObject* go = GameObject::Create(EnumToString(type));
    // Switched off before AddComponent, so the component does not wake while its type and ranks
    // are still unset.
    go->SetActive(false);
    B* b = go->AddComponent<B>();
    b->type = type;
    for (int t : thresholds) b->ammoProperties.ranks.push_back({t});
    return *b;
  }
  // Writes both ints straight to Prefs, past the amount checks of Add and UseAmmo.
  static void Store(const char* key, int count, int used) {
    Prefs::SetInt(key, count);
    Prefs::SetInt(std::string(key) + "_USED", used);
  }
};
}  // namespace

TEST_F(BulletStockTest, RankLookupWalksToTheFirstHigherThreshold) {
  struct Case {
    std::vector<int> ranks;
    int count;
    int rank;
  };
  // A threshold counts as reached when the count equals it: 10 over {5, 10, 20} gives rank 1. The
  // walk stops at the first higher one, so thresholds need ascending order: over {5, 3, 20} a
  // count of 4 stops at 5 and gives -1 although 3 is reached, while 6 passes both and gives 1.
  const Case cases[] = {
      {{}, 0, -1},          {{}, 7, -1},          {{5, 10, 20}, 0, -1}, {{5, 10, 20}, 4, -1},
      {{5, 10, 20}, 5, 0},  {{5, 10, 20}, 9, 0},  {{5, 10, 20}, 10, 1}, {{5, 10, 20}, 20, 2},
      {{5, 10, 20}, 99, 2}, {{0}, 0, 0},          {{5, 3, 20}, 4, -1},  {{5, 3, 20}, 6, 1},
  };
  for (const Case& c : cases) {
    AmmoProperties p;
    for (int t : c.ranks) p.ranks.push_back({t});
    EXPECT_EQ(p.GetRank(c.count), c.rank) << "count " << c.count << " over " << c.ranks.size() << " ranks";
  }
}

TEST_F(BulletStockTest, DamageByKindAndInvestedItems) {
  struct Case {
    int used;
    int base, carbon, electric, fraction, fractionSecondary;
  };
  // Ranks begin at 5, 10 and 20 invested; items beyond five add 5 each; halves round to even.
  const Case cases[] = {
      {0, 100, 150, 100, 100, 50},    // not owned: the rank adds nothing
      {5, 100, 150, 100, 100, 50},    // rank 0, nothing beyond five yet
      {6, 105, 157, 105, 105, 52},    // 52.5 rounds to 52
      {10, 126, 189, 145, 145, 72},   // rank 1: 72.5 rounds to 72
      {20, 177, 265, 215, 215, 108},  // rank 2: 88.5 gives 88, 107.5 gives 108
  };
  Bullet& base = MakeBullet(BulletType::Base);
  Bullet& carbon = MakeBullet(BulletType::Carbon);
  Bullet& electric = MakeBullet(BulletType::Electric);
  Bullet& fraction = MakeBullet(BulletType::Fraction);
  // Owned stays at 20 while invested changes, so the differences come from invested items alone.
  // With 10 invested the items give 100 + 5 * 5 = 125; rank 1 lifts that to 126 for base and 145
  // for electric and fraction. With 20 they give 175, and rank 2 lifts it to 177 and 215.
  for (const Case& c : cases) {
    for (const char* key : {"AMMO_BULLET_BASE", "AMMO_BULLET_CARBON", "AMMO_BULLET_ELECTRIC", "AMMO_BULLET_FRACTION"}) {
      Store(key, 20, c.used);
    }
    EXPECT_EQ(base.GetDamage(), c.base) << c.used;
    EXPECT_EQ(carbon.GetDamage(), c.carbon) << c.used;
    EXPECT_EQ(electric.GetDamage(), c.electric) << c.used;
    EXPECT_EQ(fraction.GetDamage(), c.fraction) << c.used;
    EXPECT_EQ(fraction.GetSecondaryDamage(), c.fractionSecondary) << c.used;
    EXPECT_EQ(base.GetSecondaryDamage(), 100) << c.used;
    EXPECT_EQ(carbon.GetSecondaryDamage(), 100) << c.used;
  }
}

TEST_F(BulletStockTest, EachKindKeepsTwoStoredIntsWrittenOnFirstRead) {
  const std::pair<BulletType, const char*> kinds[] = {{BulletType::Base, "AMMO_BULLET_BASE"},
                                                      {BulletType::Carbon, "AMMO_BULLET_CARBON"},
                                                      {BulletType::Electric, "AMMO_BULLET_ELECTRIC"},
                                                      {BulletType::Fraction, "AMMO_BULLET_FRACTION"}};
  for (const auto& [type, key] : kinds) {
    Bullet& b = MakeBullet(type);
    // Making the bullet must not touch Prefs; the keys appear when the stock object is made.
    EXPECT_FALSE(Prefs::HasKey(key));
    auto stock = AmmoFactory::GetAmmoClass(b);
    EXPECT_EQ(stock->prefKey(), key);
    EXPECT_EQ(stock->prefKeyUsed(), std::string(key) + "_USED");
    EXPECT_TRUE(Prefs::HasKey(key));
    EXPECT_TRUE(Prefs::HasKey(std::string(key) + "_USED"));
    EXPECT_EQ(stock->count, 0);

    b.AddAmmo(7);
    EXPECT_EQ(Prefs::GetInt(key), 7);
    // AddAmmo worked through another stock object, so this one must reload to see the 7.
    stock->Load();
    EXPECT_EQ(stock->count, 7);
    stock->Clean();
    EXPECT_FALSE(Prefs::HasKey(key));
  }
  // The legacy kinds have no stock of their own: making one fails at once.
  Bullet& fire = MakeBullet(BulletType::Fire);
  try {
    AmmoFactory::GetAmmoClass(fire);
    FAIL() << "a stock without a key was made";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Can not get pref key without bullet type");
  }
}

TEST_F(BulletStockTest, AddRemoveAndInvestGuardTheirAmounts) {
  Store("AMMO_BULLET_ELECTRIC", 4, 2);
  auto stock = AmmoFactory::GetAmmoClass(MakeBullet(BulletType::Electric));

  for (int amount : {0, -3}) {
    stock->Add(amount);
    stock->Remove(amount);
    stock->UseAmmo(amount);  // would take invested items back
  }
  MakeBullet(BulletType::Electric).AddAmmo(0);
  stock->Load();
  EXPECT_EQ(stock->count, 4);
  EXPECT_EQ(stock->usedCount, 2);

  // Free items are count minus usedCount, here 4 - 2 = 2. Asking for more than are free changes
  // nothing and does not throw; the exception below comes when none is free at all.
  stock->UseAmmo(3);  // only two free
  EXPECT_EQ(stock->usedCount, 2);
  stock->UseAmmo(2);
  EXPECT_EQ(stock->usedCount, 4);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_ELECTRIC_USED"), 4);
  try {
    stock->UseAmmo();
    FAIL() << "invested an item that is not there";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "There is no ammo left");
  }

  // The count stops at 0 instead of going to -6. Since usedCount stays 4, invested can exceed
  // owned, and count minus usedCount can be negative.
  stock->Remove(10);  // more than owned: none left, invested untouched
  EXPECT_EQ(stock->count, 0);
  EXPECT_EQ(stock->usedCount, 4);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_ELECTRIC"), 0);
}

TEST_F(BulletStockTest, StockObjectsAreSnapshotsOfTheStore) {
  Bullet& carbon = MakeBullet(BulletType::Carbon);
  auto first = AmmoFactory::GetAmmoClass(carbon);
  auto second = AmmoFactory::GetAmmoClass(carbon);
  first->Add(6);
  first->UseAmmo();
  EXPECT_EQ(second->count, 0);
  EXPECT_EQ(carbon.GetAmmo()->count, 6);  // a fresh one sees the store
  // The second object still holds 0 owned and 0 invested. Add saves both ints, so the store goes
  // from 6 and 1 to 1 and 0, and the first object's investment is lost. Load a long-held stock
  // object before changing it.
  second->Add(1);                         // writes its own stale view over the first's
  EXPECT_EQ(carbon.GetAmmo()->count, 1);
  EXPECT_EQ(carbon.GetAmmo()->usedCount, 0);
}

TEST_F(BulletStockTest, BaseBulletOwnsItselfOnTheFirstRankQuery) {
  // Needs the BulletBase class, not a plain Bullet of type Base: its rank query grants 5 owned and
  // 5 invested, which just reaches the first threshold of 5 and so gives rank 0.
  BulletBase& base = MakeBullet<BulletBase>(BulletType::Base);
  EXPECT_EQ(base.GetRank(), 0);
  EXPECT_TRUE(base.IsPurchased());
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_BASE"), 5);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_BASE_USED"), 5);
  EXPECT_EQ(base.GetRank(), 0);  // granted once
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_BASE"), 5);

  Bullet& carbon = MakeBullet(BulletType::Carbon);
  EXPECT_EQ(carbon.GetRank(), -1);
  EXPECT_FALSE(carbon.IsPurchased());
}
