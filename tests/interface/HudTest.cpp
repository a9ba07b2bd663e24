/*
 * Checks the in-game display widgets and the two canvases that hold whole screens, each built in
 * code with only the parts it needs. Widgets are made through Ui, and the canvases get their
 * screens from Template. Objects whose fields must be set before they wake are made inside
 * runtime->Batch, and the checks right after a batch see the result without a frame being stepped.
 * The game's state reaches the display through statics such as Control::lifes,
 * SaveMeSystem::alreadyUsed and DeathManager::playerDeadEvent, so a test sets or raises these and
 * then reads sliders, texts and active flags.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameTest.h"
#include "core/flow/PauseManager.h"
#include "core/hero/Control.h"
#include "core/hero/DeathManager.h"
#include "enemies/Boss.h"
#include "interface/GameplayCanvas.h"
#include "interface/UIHome.h"
#include "interface/hud/BossLifesPanel.h"
#include "interface/hud/LifeBar.h"
#include "interface/hud/ScreenGamePlay.h"
#include "interface/hud/UIBulletPointers.h"
#include "interface/popups/RunEndPopups.h"
#include "interface/popups/SystemPopups.h"
#include "platform/core/Time.h"
#include "platform/services/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "progression/LevelConfigMan.h"
#include "progression/SaveMeSystem.h"

using namespace Brimvault::UI;

namespace {
// Makes interface objects by hand, so a test depends on no shipped layout.
class HudTest : public GameTest {
 protected:
  // The object is created with a RectTransform from the start and the component is added to it
  // afterwards. A null parent leaves it at the root of the scene.
  template <class T> T* Ui(const std::string& name, Transform* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(name, parent)->AddComponent<T>();
  }
  /// A screen template of a class, in the prototype scene.
  template <class T> T* Template(ScreenType type) {
    // The prototype scene keeps the template apart from the live screens, so a test finds only the
    // copies that a canvas makes of it.
    GameObject* go = runtime->NewObject(DemangledTypeName(typeid(T)), std::make_unique<RectTransform>(),
                                        &runtime->prototypeScene());
    T* screen = go->AddComponent<T>();
    // The type must be set here, because it is what tells a defeat screen from the final defeat
    // when the canvas opens one.
    screen->type = type;
    return screen;
  }
};
}  // namespace

TEST_F(HudTest, TheLifeBarFollowsTheLivesEvenWhilePaused) {
  Control* hero = GameObject::Create("Hero")->AddComponent<Control>();
  hero->defLifes = 5;
  // The step has to come before the lives are set: the hero's start fills them to 5 and would
  // overwrite the 3.
  Step();  // outside the level scene the hero starts with full lives
  Control::lifes = 3;
  Slider* slider = Ui<Slider>("Slider");
  LifeBar* bar = nullptr;
  // The slider is assigned inside the batch, so the bar already has it when it is enabled and can
  // show 3 of 5 lives, 0.6, with no frame in between.
  runtime->Batch([&] {
    bar = Ui<LifeBar>("Life");
    bar->lifeBarSlider = slider;
  });
  EXPECT_FLOAT_EQ(slider->value(), 0.6f) << "at once when enabled";
  // With the time scale at 0 no scaled time passes, so the bar has to refresh on something else to
  // reach 2 / 5 = 0.4 within the quarter second.
  Time::SetTimeScale(0);
  Control::lifes = 2;
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
}

TEST_F(HudTest, ArrowsSitOnTheBorderTowardOffScreenBullets) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->tag = "MainCamera";
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  UIBulletPointers* pointers = nullptr;
  UiImage* arrow = nullptr;
  GameObject* bullet = GameObject::Create("Bullet");
  // The pointer image is handed over before the component wakes. The arrow is a child of the
  // canvas, whose 1280 by 720 area the expected positions are given in.
  runtime->Batch([&] {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    arrow = Ui<UiImage>("Arrow", &canvas->transform());
    pointers = canvas->AddComponent<UIBulletPointers>();
    pointers->pointer1 = arrow;
  });
  // One bullet is followed; the second slot stays empty.
  pointers->Setup(&bullet->transform(), nullptr);

  struct Case {
    Vector2 viewport;
    bool shown;
    Vector2 at;
    float degrees;
  };
  // The edge itself, viewport 1, still counts as on screen. The arrow lies where the line from the
  // centre to the bullet crosses the border: viewport (2, 1) is 1920 right and 360 up of the
  // centre in pixels, a slope of 0.1875, so at the right border it is 640 * 0.1875 = 120 above the
  // middle, at y 480, and turned by 10.62 degrees.
  const Case cases[] = {
      {{0.5f, 0.5f}, false, {}, 0},      {{1, 0.5f}, false, {}, 0},
      {{1.01f, 0.5f}, true, {1280, 360}, 0}, {{2, 1}, true, {1280, 480}, 10.62f},
      {{0.5f, 1.5f}, true, {640, 720}, 90},  {{-1, -1}, true, {0, 0}, 209.36f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << ", " << c.viewport.y);
    bullet->transform().SetPosition(cam->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10}));
    Step();
    ASSERT_EQ(arrow->gameObject().activeSelf(), c.shown);
    if (!c.shown) continue;
    const Vector3 p = arrow->transform().position();
    EXPECT_NEAR(p.x, c.at.x, 0.5f);
    EXPECT_NEAR(p.y, c.at.y, 0.5f);
    const Vector3 right = arrow->transform().right();
    float angle = std::atan2(right.y, right.x) * 57.29578f;
    // atan2 answers from -180 to 180, while the table counts from 0 to 360: the last case comes
    // out as -150.64 and becomes 209.36.
    if (angle < 0) angle += 360;
    EXPECT_NEAR(angle, c.degrees, 0.05f);
  }
  // The bullet still stands at (-1, -1), far off screen, so only its being inactive can hide the
  // arrow here.
  bullet->SetActive(false);
  Step();
  EXPECT_FALSE(arrow->gameObject().activeSelf()) << "no arrow toward a bullet that is not out";
}

TEST_F(HudTest, TheBossPanelFollowsItsBossUntilItDies) {
  Slider* bar = Ui<Slider>("Bar");
  BossLifesPanel* panel = nullptr;
  runtime->Batch([&] {
    panel = Ui<BossLifesPanel>("Boss panel");
    panel->bossLifesBar = bar;
  });
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden until a boss comes";
  Brimvault::Enemies::Boss* boss = nullptr;
  // lifesCount is set before the boss wakes, so the panel, although hidden, learns of a boss with
  // 40 lives and opens with a full bar.
  runtime->Batch([&] {
    boss = GameObject::Create("Boss")->AddComponent<Brimvault::Enemies::Boss>();
    boss->lifesCount = 40;
  });
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // 30 of 40 lives are left, hence 0.75; the next hit takes exactly those 30 and kills.
  boss->Hit(10);
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);
  boss->Hit(30);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // The panel must drop its handlers when the boss dies; one left behind would show up in these
  // counts.
  EXPECT_EQ(boss->OnHitted.count(), 0u);
  EXPECT_EQ(boss->OnDead.count(), 0u);
}

TEST_F(HudTest, ThePauseButtonPausesInTheLevelAndOpensTheSettingsAtHome) {
  struct Scene {
    const char* name;
    bool paused;
  };
  for (const Scene& s : {Scene{"04 HOME", false}, Scene{"game", true}}) {
    SCOPED_TRACE(s.name);
    ScreenGamePlay* screen = nullptr;
    SettingsScreen* settings = nullptr;
    PausePopUp* pause = nullptr;
    // The three screens are built only when the scene is entered, so the pointers above are null
    // until Enter returns.
    Scenes({{s.name, [&] {
               screen = Ui<ScreenGamePlay>("Game screen");
               settings = Ui<SettingsScreen>("Settings");
               pause = Ui<PausePopUp>("Pause");
             }}});
    Enter(s.name);
    // Both are hidden first, so whichever is active after the click was opened by the button.
    settings->Hide();
    pause->Hide();
    screen->OnPauseBtnClick();
    EXPECT_EQ(PauseManager::IsPaused(), s.paused);
    EXPECT_EQ(pause->gameObject().activeSelf(), s.paused);
    EXPECT_EQ(settings->gameObject().activeSelf(), !s.paused);
    // Called at home too, where nothing is paused: closing must leave the game running in either
    // scene, and it clears the pause of the level case.
    pause->closePopUpBtnClick();
    EXPECT_FALSE(PauseManager::IsPaused());
  }
}

TEST_F(HudTest, TheMapShowsOnlyWhileItsButtonIsHeld) {
  Text* floor = Ui<Text>("Floor");
  PopupMiniMap* map = Ui<PopupMiniMap>("Map");
  map->textFloor = floor;
  ScreenGamePlay* screen = Ui<ScreenGamePlay>("Game screen");
  screen->popupMiniMap = map;
  screen->Show();
  EXPECT_FALSE(map->gameObject().activeSelf());
  // No frame is stepped between the calls, so the map has to open and close within the handlers
  // themselves.
  screen->OnMiniMapPointerDown();
  EXPECT_TRUE(map->gameObject().activeSelf());
  screen->OnMiniMapPointerUp();
  EXPECT_FALSE(map->gameObject().activeSelf());
}

TEST_F(HudTest, DeathOpensTheFinalDefeatOnTheBossFloorOrAfterAUsedChance) {
  struct Case {
    const char* name;
    bool bossFloor;
    bool chanceUsed;
    bool final;
  };
  // One level manager serves all three cases; only its floor number changes between them.
  LevelConfigMan* levels = GameObject::Create("Levels")->AddComponent<LevelConfigMan>();
  for (const Case& c : {Case{"normal floor", false, false, false}, Case{"boss floor", true, false, true},
                        Case{"chance used", false, true, true}}) {
    SCOPED_TRACE(c.name);
    GameplayCanvas* canvas = nullptr;
    runtime->Batch([&] {
      canvas = Ui<GameplayCanvas>("Canvas");
      // The order matters: the checks below read the live copies by the same index, 0 for the game
      // screen, 1 for the final defeat and 2 for the defeat with the offer.
      canvas->screensInsts = {Template<ScreenGamePlay>(ScreenType::ScreenGamePlay),
                              Template<PopupDefeat>(ScreenType::PopupDefeatCompletely),
                              Template<DefeatPopUp>(ScreenType::PopupDefeat)};
      canvas->screenToOpenByDefault = 0;
    });
    Step();
    EXPECT_EQ(canvas->gameScreen.Get(), canvas->screens[0]->GetComponent<ScreenGamePlay>());
    levels->levelFloor = c.bossFloor ? LevelConfigMan::BOSS_FLOOR : 2;
    SaveMeSystem::alreadyUsed = c.chanceUsed;
    DeathManager::playerDeadEvent.Raise();
    EXPECT_EQ(canvas->screens[1]->gameObject().activeSelf(), c.final);
    EXPECT_EQ(canvas->screens[2]->gameObject().activeSelf(), !c.final);
    // The canvas goes before the next case raises the same static event, and the step lets the
    // removal take effect.
    Destroy(&canvas->gameObject());
    Step();
  }
}

TEST_F(HudTest, HomeStartsWithItsDefaultScreenAndTheNews) {
  // With the stored settings wiped, the news counts as unseen, whatever ran before.
  Prefs::DeleteAll();
  UIHome* home = nullptr;
  runtime->Batch([&] {
    home = Ui<UIHome>("Home");
    home->screensInsts = {Template<ScreenGamePlay>(ScreenType::ScreenGamePlay),
                          Template<ExitDialogue>(ScreenType::PopupExitDialogue),
                          Template<PopupUpdateNews>(ScreenType::PopupUpdatesNews)};
    // Both numbers are positions in screensInsts: screen 0 opens by default, and 2 is the news.
    // The exit dialogue at 1 is named by neither and stays closed.
    home->screenToOpenByDefault = 0;
    home->popupUpdatesIndex = 2;
  });
  Step();
  EXPECT_TRUE(home->screens[0]->gameObject().activeSelf());
  EXPECT_FALSE(home->screens[1]->gameObject().activeSelf());
  EXPECT_TRUE(home->screens[2]->gameObject().activeSelf()) << "news not seen yet";
  home->screens[2]->GetComponent<PopupUpdateNews>()->OnCloseBtnClick();
  // Sets the screens up again, as a later visit would, to show that closing the news was
  // remembered.
  home->SetupScreens();
  EXPECT_FALSE(home->screens[2]->gameObject().activeSelf()) << "seen";
}
