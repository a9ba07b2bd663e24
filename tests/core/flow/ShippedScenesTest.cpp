// The shipped scenes: the first scene leads through the menu to the hero, a fresh install gets its
// first-play grant, and the level scene puts the hero into its start room.
#include <gtest/gtest.h>

#include <optional>

#include "core/hero/Control.h"
#include "core/flow/GameManager.h"
#include "core/flow/LoadingScreen.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Room.h"
#include "core/GameTest.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"

namespace {
class ShippedScenesTest : public GameTest {
 protected:
  ShippedScenesTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*runtime);
  }
  std::optional<ContentLoader> content;
};
}  // namespace

TEST_F(ShippedScenesTest, AFreshInstallGoesFromTheFirstSceneThroughTheMenuToTheTutorialHero) {
  Enter(content->firstScene());
  for (int i = 0; i < 5 && SceneManager::activeSceneName() != GameManager::TUTORIAL_SCENE_NAME; ++i) Step(1);
  ASSERT_EQ(SceneManager::activeSceneName(), GameManager::TUTORIAL_SCENE_NAME);
  Step(1);
  ASSERT_TRUE(Control::instance);
  EXPECT_TRUE(Control::instance->gameObject().activeInHierarchy());
  EXPECT_EQ(Control::lifes, 5);
  EXPECT_FALSE(LoadingScreen::instance->isLoading());
  EXPECT_EQ(TarrowickGD::Bank::mainCurrency, 10000);
  EXPECT_EQ(Prefs::GetString("WEAPON_SKIN"), "Crone");
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  // Once the tutorial is complete the menu goes home instead.
  Prefs::SetInt("TUTOR_COMPLETE", 1);
  LoadingScreen::instance->LoadScene(GameManager::MENU_SCENE_NAME);
  Step(3);
  EXPECT_EQ(SceneManager::activeSceneName(), GameManager::HOME_SCENE_NAME);
  EXPECT_EQ(TarrowickGD::Bank::mainCurrency, 10000);
}

TEST_F(ShippedScenesTest, TheLevelScenePutsTheHeroHalfAUnitAboveItsStartRoom) {
  Control::lifes = 5;  // the level scene carries the lives over from the scene before
  Enter(GameManager::GAME_SCENE_NAME);
  ASSERT_TRUE(Control::instance);
  EXPECT_FALSE(Control::instance->gameObject().activeSelf());
  for (int i = 0; i < 600 && !Control::instance->gameObject().activeSelf(); ++i) Step(1);  // the floor is built
  EXPECT_TRUE(Control::instance->gameObject().activeSelf());
  const Vector3 start = MainRoom::inst->transform().position();
  EXPECT_NEAR(Control::instance->transform().position().y, start.y + 0.5f, 0.05f);
  EXPECT_EQ(Room::activeRoom.Get(), MainRoom::inst->GetRoom());
  StepSeconds(1);  // it lands on the floor
  EXPECT_NEAR(Control::instance->transform().position().y, start.y, 0.05f);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
