// The shipped scenes: the first scene leads through the menu (its start button, then the consent) to the
// hero, a fresh install gets its first-play grant, the level scene puts the hero into its start room, and
// every scene runs alone.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/bullets/BulletManager.h"
#include "core/gun/DoubleBarrel.h"
#include "core/input/InputControl.h"
#include "core/input/UIGamepad.h"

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
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/VirtualAxes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/services/Prefs.h"
#include "platform/ui/UiSubsystem.h"
#include "progression/Bank.h"
#include "support/FullGame.h"

namespace {
/// The shipped content on the whole engine, through the real frame.
class ShippedScenesTest : public FullGameTest {};
}  // namespace

TEST_F(ShippedScenesTest, AFreshInstallGoesFromTheFirstSceneThroughTheMenuToTheTutorialHero) {
  Enter(content->firstScene());
  for (int i = 0; i < 5 && SceneManager::activeSceneName() != GameManager::MENU_SCENE_NAME; ++i) Step(1);
  ASSERT_EQ(SceneManager::activeSceneName(), GameManager::MENU_SCENE_NAME);
  Step(1);
  Click("Menu canvas/Main menu(Clone)/Start");
  Click("Menu canvas/Consent popup(Clone)/Panel/OK");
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
  Click("Menu canvas/Main menu(Clone)/Start");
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

TEST_F(ShippedScenesTest, ALevelSceneStartedOnItsOwnGivesTheHeroItsLivesAndLaterOnesCarryThemOver) {
  auto enterLevel = [&] {
    Enter(GameManager::GAME_SCENE_NAME);
    for (int i = 0; i < 600 && !(Control::instance && Control::instance->gameObject().activeSelf()); ++i) Step(1);
    Step(1);
    ASSERT_TRUE(Control::instance);
  };
  enterLevel();
  const int full = Control::instance->GetDefaultLifes();
  ASSERT_GT(full, 0);
  EXPECT_EQ(Control::lifes, full) << "no earlier scene set the lives";
  Control::lifes = 1;
  enterLevel();
  EXPECT_EQ(Control::lifes, 1) << "the next floor keeps what the hero had";
}

TEST_F(ShippedScenesTest, TheLevelCameraKeepsToTheStartRoomWhileTheHeroWalksToAWall) {
  Control::lifes = 5;
  Random::InitState(7);  // one floor every run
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
    // Through an open door the hero is in another room, whose limits the camera takes then.
    if (follow.currRoom.Get() != MainRoom::inst->GetRoom()) break;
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

// Stored as dynamic, the hero's stick takes a press anywhere in its zone, even in the corner far from the
// knob: the stick jumps there and a drag from it walks the hero.
TEST_F(ShippedScenesTest, ADynamicStickTakesAPressAnywhereInItsZone) {
  InputFeed::Reset();
  runtime->AddSubsystem<InputSubsystem>();
  runtime->AddSubsystem<UiSubsystem>();
  Prefs::SetString("JOYSTICK_TYPE", "Dynamic");
  Enter("hero-test");
  Step(3);
  ASSERT_EQ(UIGamepad::instance->type(), JoystickType::Dynamic);
  const Rect zone = UIGamepad::StickZone();
  const Vector2 corner{zone.xMax() - 3, zone.yMax() - 3};
  InputFeed::TouchDown(0, corner);
  Step(1);
  InputFeed::TouchMove(0, corner + Vector2(100, 0));
  Step(10);
  EXPECT_GT(Control::instance->GetComponent<Rigidbody>()->velocity().x, 1) << "the hero does not walk";
  InputFeed::TouchUp(0);
  Step(2);
  EXPECT_EQ(Input::GetCombinedAxis("Horizontal"), 0.0f) << "letting go centres the stick";
  InputFeed::Reset();
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

namespace {
std::vector<std::string> ShippedSceneNames() {
  std::ifstream in(BRIMVAULT_CONTENT_DIR "/scenes/build.json");
  return Json::parse(in).at("scenes").get<std::vector<std::string>>();
}

class EachShippedScene : public ShippedScenesTest, public ::testing::WithParamInterface<std::string> {};
}  // namespace

// Started alone (as `--scene` does), a scene holds the long-lived managers itself: a play scene's shot
// button fires a bullet, and nothing is logged as an error.
TEST_P(EachShippedScene, RunsAloneAndItsShotButtonFires) {
  Control::lifes = 5;
  Enter(GetParam());
  Step(5);
  ASSERT_TRUE(LoadingScreen::instance) << "no loader";
  ASSERT_TRUE(TarrowickGD::Bank::isInitialized()) << "no bank";
  if (DoubleBarrel::instance) {
    ASSERT_TRUE(Brimvault::BulletManager::instance) << "a gun without a bullet manager";
    ASSERT_TRUE(InputControl::instance);
    ASSERT_EQ(Brimvault::BulletManager::instance->GetAvailableCount(), 2);
    InputControl::instance->Shot();
    Step(2);
    EXPECT_EQ(Brimvault::BulletManager::instance->GetAvailableCount(), 1) << "the shot fired no bullet";
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Content, EachShippedScene, ::testing::ValuesIn(ShippedSceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });
