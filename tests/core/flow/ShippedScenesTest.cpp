// The shipped scenes: the first scene leads through the menu to the hero, a fresh install gets its
// first-play grant, and the level scene puts the hero into its start room.
#include <gtest/gtest.h>

#include <optional>

#include "core/hero/Control.h"
#include "core/camera/CameraFollow.h"
#include "core/flow/GameManager.h"
#include "core/flow/LoadingScreen.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Room.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/input/VirtualAxes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"
#include "support/FullGame.h"

namespace {
/// The shipped content on the whole engine, through the real frame.
class ShippedScenesTest : public FullGameTest {};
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

TEST_F(ShippedScenesTest, TheLevelCameraKeepsToTheStartRoomWhileTheHeroWalksToAWall) {
  Control::lifes = 5;
  Enter(GameManager::GAME_SCENE_NAME);
  for (int i = 0; i < 600 && !Control::instance->gameObject().activeSelf(); ++i) Step(1);  // the floor is built
  Step(1);
  auto& follow = *CameraFollow::instance;
  ASSERT_EQ(follow.currRoom.Get(), MainRoom::inst->GetRoom());
  const Vector3 lo = follow.leftBottomLimit, hi = follow.rightTopLimit;
  ASSERT_LT(lo.x, hi.x);
  ASSERT_LT(lo.z, hi.z);
  const float camDistance = Vector3::Distance(follow.cam->transform().position(), follow.transform().position());
  EXPECT_NEAR(camDistance, 15.23f, 0.01f) << "the camera sits on the rig's arm, above and behind the hero";
  for (int frame = 0; frame < 200; ++frame) {
    VirtualAxes::Set("Horizontal", 1);
    VirtualAxes::Set("Vertical", frame < 100 ? 1.0f : -1.0f);
    Step(1);
    const Vector3 at = follow.transform().position();
    ASSERT_GE(at.x, lo.x - 1e-4f) << "frame " << frame;
    ASSERT_LE(at.x, hi.x + 1e-4f) << "frame " << frame;
    ASSERT_GE(at.z, lo.z - 1e-4f) << "frame " << frame;
    ASSERT_LE(at.z, hi.z + 1e-4f) << "frame " << frame;
  }
  EXPECT_GT(Control::instance->transform().position().x, MainRoom::inst->transform().position().x + 3)
      << "the hero walked to the east wall";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
