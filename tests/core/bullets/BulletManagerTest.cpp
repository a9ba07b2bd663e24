// The bullet manager: live bullets across scene loads and kind changes, the stored selection, and the run
// ammunition kept apart from the stored stock.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/bullets/BulletBase.h"
#include "core/bullets/BulletManager.h"
#include "interface/hud/UIBulletPointers.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"
#include "support/Headless.h"

using namespace Brimvault;

namespace {
// Each load of "level" builds a manager that holds the templates, and a pointer display if
// withPointers is set. Tests change the preferences or these fields first and then call LoadLevel.
class BulletManagerTest : public HeadlessTest {
 protected:
  BulletManagerTest() {
    SceneManager::SetBuildList({"level"});
    // The function reads templates and withPointers when the scene is built, not here, so
    // templates may be filled below and a test may still set withPointers.
    runtime->SetSceneBuilder([this](const std::string&) {
      GameObject* go = GameObject::Create("Manager");
      auto* m = go->AddComponent<BulletManager>();
      m->bulletPrefs = templates;
      if (withPointers) GameObject::Create("Pointers")->AddComponent<UIBulletPointers>();
    });
    // Tests refer to these by position: 0 is Base, 1 Carbon and 2 Electric. The other kinds are
    // left out on purpose, to test failed lookups.
    templates = {Template<BulletBase>(BulletType::Base), Template<Bullet>(BulletType::Carbon),
                 Template<Bullet>(BulletType::Electric)};
  }

  /// A bullet template: a prototype whose hooks never run.
  template <class B>
  Ref<Bullet> Template(BulletType type) {
    // Made in the prototype scene, apart from the levels, so scene loads leave the templates in
    // place.
    GameObject* go = runtime->NewObject(EnumToString(type), std::make_unique<Transform>(), &runtime->prototypeScene());
    B* b = go->AddComponent<B>();
    b->type = type;
    b->abilityFirst = BulletAbilityType::RedirectToEnemy;
    b->abilitySecond = BulletAbilityType::PushEnemy;
    for (int t : {5, 10, 20}) b->ammoProperties.ranks.push_back({t});
    return Ref<Bullet>(b);
  }

  // The load is only requested; the frame after it builds the scene. M() and Live() may be used
  // only after this has run once.
  void LoadLevel() {
    SceneManager::LoadSceneAsync("level");
    Step(1);
  }
  static BulletManager& M() { return *BulletManager::instance; }
  // A snapshot of plain pointers, with null for a bullet that is gone. Call it again after a scene
  // load or a change of kind, as the old pointers then belong to the former pair.
  static std::vector<Bullet*> Live() {
    std::vector<Bullet*> out;
    for (const Ref<Bullet>& b : M().currentBullets()) out.push_back(b.Get());
    return out;
  }

  std::vector<Ref<Bullet>> templates;
  bool withPointers = false;
};
}  // namespace

TEST_F(BulletManagerTest, FreshInstallStoresBaseAndMakesTwoHiddenBaseBullets) {
  LoadLevel();
  EXPECT_EQ(Prefs::GetString("BULLET_TYPE"), "Base");
  EXPECT_EQ(M().currentBulletType, BulletType::Base);
  for (Bullet* b : Live()) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, BulletType::Base);
    EXPECT_FALSE(b->isActive());
    EXPECT_EQ(b->transform().parent()->gameObject().name, "BulletsParent");
  }
  EXPECT_EQ(M().GetAvailableCount(), 2);
  EXPECT_EQ(M().GetAvailable(), Live()[0]);
  // A bullet in use is no longer available, so the manager moves on to the second one.
  Live()[0]->Activate();
  EXPECT_EQ(M().GetAvailable(), Live()[1]);
  EXPECT_EQ(M().GetAvailableCount(), 1);
}

TEST_F(BulletManagerTest, StoredKindThatCannotBeUsedFallsBackToBase) {
  // Carbon with nothing invested is not owned; Fire has no bullet here; the third is no kind at all.
  for (const char* stored : {"Carbon", "Fire", "Nonsense"}) {
    Prefs::SetString("BULLET_TYPE", stored);
    // Emptied in each pass, so the message found below must come from this load and not from an
    // earlier one.
    log.Clear();
    LoadLevel();
    EXPECT_TRUE(log.Contains("Bullet is not purchased. Reset to Base type")) << stored;
    EXPECT_EQ(Prefs::GetString("BULLET_TYPE"), "Base") << stored;
    EXPECT_EQ(Live()[0]->type, BulletType::Base) << stored;
  }
  // An owned stored kind is kept.
  Prefs::SetInt("AMMO_BULLET_CARBON", 5);
  // Ownership rests on the invested count: with 5 collected and 5 invested, Carbon reaches its
  // first rank and is kept.
  Prefs::SetInt("AMMO_BULLET_CARBON_USED", 5);
  Prefs::SetString("BULLET_TYPE", "Carbon");
  LoadLevel();
  EXPECT_EQ(Live()[0]->type, BulletType::Carbon);
}

TEST_F(BulletManagerTest, EverySceneLoadMakesANewPairUnderANewParent) {
  LoadLevel();
  Ref<BulletManager> first = BulletManager::instance;
  // The references are copied because the manager replaces its own; the copies turn false once the
  // old bullets are destroyed.
  std::vector<Ref<Bullet>> before(M().currentBullets().begin(), M().currentBullets().end());
  Ref<Transform> parentBefore = &before[0]->transform().parent()->gameObject().transform();
  LoadLevel();
  Step(1);
  // The manager outlives its scene while its bullets do not, so it has to make a new pair in every
  // scene it enters.
  EXPECT_EQ(BulletManager::instance.Get(), first.Get()) << "the first manager stays";
  EXPECT_EQ(runtime->FindObjectsOfType<BulletManager>().size(), 1u) << "the scene's copy removed itself";
  EXPECT_FALSE(before[0]);
  EXPECT_FALSE(before[1]);
  EXPECT_FALSE(parentBefore) << "the old parent went with its scene";
  for (Bullet* b : Live()) {
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isActive());
  }
  EXPECT_NE(Live()[0]->transform().parent(), nullptr);
}

TEST_F(BulletManagerTest, ChangingKindNeedsOwnership) {
  // Must come before the load, since the scene's build function reads it.
  withPointers = true;
  LoadLevel();
  std::vector<BulletType> announced;
  BulletManager::OnBulletChanged.Add(&M(), std::function<void(BulletType)>([&](BulletType t) { announced.push_back(t); }));
  Bullet* oldFirst = Live()[0];

  // Nothing is invested in Carbon yet, so the change is refused and leaves the pair, the stored
  // kind and the listeners untouched.
  EXPECT_FALSE(M().UpdateBulletsToNew(BulletType::Carbon, true));
  EXPECT_EQ(Live()[0], oldFirst);
  EXPECT_EQ(Prefs::GetString("BULLET_TYPE"), "Base");
  EXPECT_TRUE(announced.empty());

  Prefs::SetInt("AMMO_BULLET_CARBON", 6);
  Prefs::SetInt("AMMO_BULLET_CARBON_USED", 5);
  EXPECT_TRUE(M().UpdateBulletsToNew(BulletType::Carbon, false));
  EXPECT_EQ(announced, std::vector<BulletType>{BulletType::Carbon});
  EXPECT_EQ(Prefs::GetString("BULLET_TYPE"), "Carbon");
  EXPECT_EQ(M().currentBulletType, BulletType::Carbon);
  EXPECT_EQ(Live()[0]->type, BulletType::Carbon);
  // The pointers must follow the new pair, or they would go on pointing at bullets about to be
  // destroyed.
  EXPECT_EQ(UIBulletPointers::instance->bullet1.Get(), &Live()[0]->transform());
  EXPECT_EQ(UIBulletPointers::instance->bullet2.Get(), &Live()[1]->transform());
  Step(1);
  // Inactive bullets are counted too, since the new pair starts hidden. The frame before lets the
  // old pair go.
  EXPECT_EQ(runtime->FindObjectsOfType<Bullet>(true).size(), 2u) << "the old pair was destroyed";

  // Without the secret flag the variant switches; with it, only the stored kind changes.
  M().UpdateBulletsToNew(BulletType::Base, true, false);
  EXPECT_EQ(Prefs::GetString("BULLET_TYPE"), "Base");
  EXPECT_EQ(Live()[0]->type, BulletType::Carbon);
}

// Two lookups differ in how they treat a kind without a template: FindBulletOfType throws, while
// GetBulletPrefByType logs the gap and falls back to Base, throwing only if Base is missing too.
TEST_F(BulletManagerTest, TemplateLookups) {
  LoadLevel();
  EXPECT_EQ(M().FindBulletOfType(BulletType::Electric), templates[2].Get());
  EXPECT_EQ(M().GetBulletPrefByType(BulletType::Water), templates[0].Get());
  EXPECT_TRUE(log.Contains("There is no bullets of type: Water"));
  try {
    M().FindBulletOfType(BulletType::Water);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Can not find bullet in bullet manager: Water");
  }
  // Only Carbon is left, so the fallback for Water finds no Base either.
  M().bulletPrefs = {templates[1]};
  try {
    M().GetBulletPrefByType(BulletType::Water);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "There is no BASE bullet in prefabs list");
  }
  Prefs::SetInt("AMMO_BULLET_ELECTRIC", 20);
  Prefs::SetInt("AMMO_BULLET_ELECTRIC_USED", 20);
  // The full list is put back, as the damage lookups below need the Electric template.
  M().bulletPrefs = templates;
  EXPECT_EQ(M().GetBulletDamage(BulletType::Electric), 215);
  EXPECT_EQ(M().GetBulletSecondaryDamage(BulletType::Electric), 100);
}

TEST_F(BulletManagerTest, RunAmmunitionStaysApartUntilSaved) {
  LoadLevel();
  M().SubstructAmmoSession(BulletType::Electric, 1);
  // Taking from an empty count leaves it at 0, not at -1.
  EXPECT_EQ(M().GetAmmoSessionCount(BulletType::Electric), 0);
  for (int i = 0; i < 3; ++i) M().AddAmmoSession(BulletType::Electric, 1, false);
  M().AddAmmoSession(BulletType::Water, 4, false);  // no entry for it
  EXPECT_EQ(M().GetAmmoSessionCount(BulletType::Water), 0);
  EXPECT_TRUE(log.Contains("Added to session: 1, total session: 3, bulletType = Electric"));

  LoadLevel();  // a floor restart keeps the run ammunition
  EXPECT_EQ(M().GetAmmoSessionCount(BulletType::Electric), 3);
  // The three items of the run do not count as available until they are saved.
  EXPECT_FALSE(M().AnyAmmoAvailable());

  M().SaveSession();
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_ELECTRIC"), 3);
  // Saving moves the items: the stock gains three and the run count returns to 0, so a second save
  // could not add them again.
  EXPECT_EQ(M().GetAmmoSessionCount(BulletType::Electric), 0);
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_CARBON"), 0) << "an empty entry stores nothing";
  EXPECT_TRUE(log.Contains("Session ammo saved."));
  EXPECT_TRUE(M().AnyAmmoAvailable());

  // The test mode only fills kinds that have no free stock.
  EXPECT_TRUE(M().CanAddAmmo(BulletType::Electric, false));
  // Electric now has three free items, so the test mode refuses it, while Carbon with none is
  // accepted.
  EXPECT_FALSE(M().CanAddAmmo(BulletType::Electric, true));
  EXPECT_TRUE(M().CanAddAmmo(BulletType::Carbon, true));
  M().AddAmmoSession(BulletType::Electric, 2, true);
  // The two items were refused for the same reason, so the run count stays at 0.
  EXPECT_EQ(M().GetAmmoSessionCount(BulletType::Electric), 0);

  M().AddAmmo(BulletType::Carbon, 4);
  // AddAmmo writes to the stored stock at once, without a save.
  EXPECT_EQ(Prefs::GetInt("AMMO_BULLET_CARBON"), 4);
}
