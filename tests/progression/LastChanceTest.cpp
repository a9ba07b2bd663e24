// The last chance's own controller and countdown: the sweep of the arrow, what switching the mode on
// does and in which order, the countdown's end, the controller's end, the debug key and the offer once
// per run. The shot itself and its outcomes are in the gun's tests.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameTest.h"
#include "core/camera/CameraSaturationControl.h"
#include "core/flow/GameManager.h"
#include "core/flow/LoadingScreen.h"
#include "core/hero/DeathManager.h"
#include "interface/GameplayCanvas.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/render/SaturationEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "progression/LastChanceScreen.h"
#include "progression/SaveMeSystem.h"

namespace {
/// The final defeat popup, counting how often it was opened.
class CountedFinalDefeat : public Brimvault::UI::PopupDefeat {
 public:
  // Static, so it outlives a test; the fixture's constructor sets it back to 0.
  static inline int shown = 0;
  // Does not call the base version, so a defeat is counted without opening a real popup.
  void Show() override { ++shown; }
  static void Describe(Fields<CountedFinalDefeat>& f) { f.Inherit<PopupDefeat>(); }
};
REGISTER_COMPONENT(CountedFinalDefeat, "CountedFinalDefeat");

/// On the countdown's base object: what the mode had done when the countdown screen was shown.
class ShowWitness : public Component {
 public:
  static inline bool seen = false, modeOn = false, arrowOn = false, heroShown = false;
  // Starts at a count no test expects, so the 0 checked later must have been written by OnEnable.
  static inline std::size_t listeners = 99;
  static inline GameObject* arrow = nullptr;
  static inline GameObject* heroLook = nullptr;
  // Takes its snapshot in the middle of the mode's start, at the moment the base object is
  // enabled. Another enable overwrites it, so the values belong to the latest showing. Both
  // pointers are dereferenced here and must be set before the witness is added.
  void OnEnable() override {
    seen = true;
    modeOn = SaveMeSystem::isActive;
    arrowOn = arrow->activeSelf();
    heroShown = heroLook->activeSelf();
    listeners = LastChanceScreen::OnLastChanceTimerComplete.count();
  }
};

class LastChanceModeTest : public GameTest {
 protected:
  LastChanceModeTest() {
    CountedFinalDefeat::shown = 0;
    ShowWitness::seen = false;
    GameObject* hero = GameObject::Create("Hero");
    look = GameObject::Create("Look", &hero->transform());
    // The hero's look is the object that death hides. Seeing it active again is how the tests know
    // the hero was brought back.
    hero->AddComponent<DeathManager>()->objsToDeactivate = {look};
    look->SetActive(false);  // dead

    GameObject* cam = GameObject::Create("Camera");
    effect = cam->AddComponent<SaturationEffect>();
    cam->AddComponent<CameraSaturationControl>();

    GameObject* defeat = runtime->NewObject("Defeat", std::make_unique<Transform>(), &runtime->prototypeScene());
    // This type makes the counter the canvas's final defeat popup.
    defeat->AddComponent<CountedFinalDefeat>()->type = ScreenType::PopupDefeatCompletely;
    runtime->Batch([&] {
      GameObject::Create("Canvas")->AddComponent<GameplayCanvas>()->screensInsts.emplace_back(
          defeat->GetComponent<CountedFinalDefeat>());
    });

    GameObject* screenObject = GameObject::CreateWith<RectTransform>("Last chance");
    base = GameObject::CreateWith<RectTransform>("Base", &screenObject->transform());
    ring = GameObject::CreateWith<RectTransform>("Ring", &base->transform())->AddComponent<UiImage>();
    ring->type = UiImage::Type::Filled;
    screen = screenObject->AddComponent<LastChanceScreen>();
    screen->baseObject = base;
    screen->timerCircle = ring;

    GameObject* controller = GameObject::Create("SaveMe");
    pivot = GameObject::Create("Pivot", &controller->transform());
    arrow = GameObject::Create("Arrow", &pivot->transform());
    lastChance = controller->AddComponent<SaveMeSystem>();
    lastChance->muzzle = &pivot->transform();
    lastChance->muzzleArrow = arrow;
    // Set before the witness joins the base object, because its OnEnable reads both pointers.
    ShowWitness::arrow = arrow;
    ShowWitness::heroLook = look;
    base->AddComponent<ShowWitness>();
    Step(1);  // starts: the mode is off, the arrow and the countdown hidden
  }

  GameObject* look = nullptr;
  GameObject* base = nullptr;
  GameObject* pivot = nullptr;
  GameObject* arrow = nullptr;
  SaturationEffect* effect = nullptr;
  UiImage* ring = nullptr;
  LastChanceScreen* screen = nullptr;
  // None of these pointers own their objects. A test that destroys the controller must not use
  // lastChance after the next step.
  SaveMeSystem* lastChance = nullptr;
};
}  // namespace

TEST_F(LastChanceModeTest, TheArrowTurnsByTheSpeedTimesTheFrameTimeAndWrapsKeepingItsSign) {
  EXPECT_FALSE(arrow->activeSelf());
  lastChance->SetActive(true);
  // Calls Sweep directly, so no engine frame adds its own turn. At 5 degrees a second, 300 frames
  // of 1/60 s give -25 degrees.
  for (int frame = 0; frame < 300; ++frame) lastChance->Sweep(1.0f / 60);  // 5 s at 60 frames a second
  EXPECT_NEAR(lastChance->angle(), -25, 1e-3f);
  // The transform reports the same angle in the 0 to 360 range: -25 + 360 = 335.
  EXPECT_NEAR(pivot->transform().localEulerAngles().z, 335, 1e-2f);
  // The pivot turns around z, but the aim lies on the ground: the cosine goes to x, the sine to z,
  // and y stays 0.
  const Vector3 aim = lastChance->AimDirection();
  EXPECT_NEAR(aim.x, std::cos(-25 * Mathf::Deg2Rad), 1e-4f);
  EXPECT_NEAR(aim.z, std::sin(-25 * Mathf::Deg2Rad), 1e-4f);
  EXPECT_EQ(aim.y, 0);
  // One more second brings the angle from -25 to about -30; the bound of -29 leaves room for frame
  // rounding.
  StepSeconds(1);
  EXPECT_LT(lastChance->angle(), -29) << "the frames sweep it on";

  // The sweep's arithmetic on spare controllers (a second controller removes itself at the frame's end).
  struct Case {
    float speed;
    std::vector<float> frames;
    float angle;
  };
  // A 1.5 s frame turns the arrow 5 degrees, as a 1 s frame would, not 7.5. A turn of -400 wraps
  // to -40 and +400 to 40, whether made in one frame or four, while exactly -360 is left as it is.
  for (const Case& c : {Case{5, {1.5f}, -5}, Case{5, {0.25f, 0.25f}, -2.5f}, Case{400, {1}, -40},
                        Case{-400, {1}, 40}, Case{100, {1, 1, 1, 1}, -40}, Case{360, {1}, -360}}) {
    SCOPED_TRACE(c.angle);
    // Swept at once, without a step in between, because the spare is gone after the frame ends.
    auto* spare = GameObject::Create("Spare")->AddComponent<SaveMeSystem>();
    spare->rotateSpeed = c.speed;
    for (float frame : c.frames) spare->Sweep(frame);
    EXPECT_FLOAT_EQ(spare->angle(), c.angle);
  }
  Step(1);
  EXPECT_EQ(FindObjectsOfType<SaveMeSystem>().size(), 1u);
}

TEST_F(LastChanceModeTest, SwitchingOnBringsTheHeroBackGreysThePictureAndThenShowsTheCountdown) {
  lastChance->SetActive(true);
  ASSERT_TRUE(ShowWitness::seen);
  EXPECT_TRUE(ShowWitness::modeOn);
  EXPECT_TRUE(ShowWitness::arrowOn);
  EXPECT_TRUE(ShowWitness::heroShown);
  // Compare with the next check: no listener while the countdown was being shown, one after
  // SetActive returned.
  EXPECT_EQ(ShowWitness::listeners, 0u) << "the countdown's listener comes last";
  EXPECT_EQ(LastChanceScreen::OnLastChanceTimerComplete.count(), 1u);

  // Halfway through the 1 s fade from 1 to 0 the saturation is near 0.5, hence the bound of 0.6.
  StepSeconds(0.5f);
  EXPECT_LT(effect->saturation, 0.6f) << "fading to grey";
  // 2.5 s of the 5 s countdown have now passed, so the ring is half full.
  StepSeconds(2);
  EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(effect->saturation, 0) << "grey after the 1 s fade";

  lastChance->SetActive(true);  // once more: still one listener
  EXPECT_EQ(LastChanceScreen::OnLastChanceTimerComplete.count(), 1u);
  lastChance->SetActive(false);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FALSE(base->activeSelf());
  EXPECT_EQ(LastChanceScreen::OnLastChanceTimerComplete.count(), 0u);
  // Longer than the whole countdown, so one that was still running would have opened the defeat by
  // now. It also gives the colour time to return.
  StepSeconds(6);
  EXPECT_EQ(effect->saturation, 1);
  EXPECT_EQ(CountedFinalDefeat::shown, 0) << "the stopped countdown ends nothing";
}

TEST_F(LastChanceModeTest, TheCountdownsEndSpendsTheChanceAndOpensTheFinalDefeatOnce) {
  lastChance->SetActive(true);
  // 4.9 s and then 5.1 s bracket the 5 s limit: the mode must still be on just before it and off
  // just after.
  StepSeconds(4.9f);
  EXPECT_TRUE(SaveMeSystem::isActive);
  EXPECT_EQ(CountedFinalDefeat::shown, 0);
  StepSeconds(0.2f);
  EXPECT_FALSE(SaveMeSystem::isActive);
  EXPECT_TRUE(SaveMeSystem::alreadyUsed);
  EXPECT_EQ(ring->fillAmount(), 0);
  EXPECT_FALSE(base->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(LastChanceScreen::OnLastChanceTimerComplete.count(), 0u);
  // The count is read only after another 6 s, so it also catches a second opening.
  StepSeconds(6);
  EXPECT_EQ(CountedFinalDefeat::shown, 1);
}

TEST_F(LastChanceModeTest, TheModeEndsWithItsController) {
  lastChance->SetActive(true);
  // Set by hand, so that the false below proves the controller's end clears it. Both flags are
  // static and would otherwise carry over to the next controller.
  SaveMeSystem::shotWasDone = true;
  Destroy(&lastChance->gameObject());
  Step(1);
  EXPECT_FALSE(SaveMeSystem::isActive);
  EXPECT_FALSE(SaveMeSystem::shotWasDone);
  EXPECT_EQ(LastChanceScreen::OnLastChanceTimerComplete.count(), 0u);
  // The countdown screen is a separate object and survives the controller, so the wait shows that
  // it was stopped too.
  StepSeconds(6);
  EXPECT_EQ(CountedFinalDefeat::shown, 0);
}

TEST_F(LastChanceModeTest, TheQKeyStartsTheModeOnlyUnderTheDebugSwitch) {
  // The key feed is shared static state. It is cleared before and after, so a key held elsewhere
  // cannot leak in or out of this test.
  InputFeed::Reset();
  runtime->AddSubsystem<InputSubsystem>();
  // The pass without the debug switch has to come first: once the mode is on, a check that Q does
  // nothing would mean nothing.
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    lastChance->isDebug = debug;
    InputFeed::SetKey(InputSource::Script, KeyCode::Q, true);
    Step(1);
    // Releasing the key for a frame makes the second pass a new press.
    InputFeed::SetKey(InputSource::Script, KeyCode::Q, false);
    Step(1);
    EXPECT_EQ(SaveMeSystem::isActive, debug);
  }
  InputFeed::Reset();
}

TEST_F(LastChanceModeTest, TheOfferComesOncePerRunAndBackWithARestartOrANewRun) {
  SaveMeSystem::alreadyUsed = true;
  EXPECT_FALSE(GameplayCanvas::CanShowLastHopeBtn());
  // The next floor of the run: a new level scene's controller starts with the chance still spent.
  Destroy(&lastChance->gameObject());
  // Completes the removal first. With the old controller still registered, the new one would count
  // as a second controller and remove itself.
  Step(1);
  GameObject::Create("Next floor")->AddComponent<SaveMeSystem>();
  Step(1);
  EXPECT_FALSE(GameplayCanvas::CanShowLastHopeBtn());

  GameObject* loader = GameObject::Create("Loader");
  loader->AddComponent<LoadingScreen>();
  auto* game = GameObject::Create("Game")->AddComponent<GameManager>();
  game->RestartFloor();
  EXPECT_TRUE(GameplayCanvas::CanShowLastHopeBtn());
  // Spent again, so that the last check depends on LevelStarted alone and not on the restart
  // above.
  SaveMeSystem::alreadyUsed = true;
  game->LevelStarted();
  EXPECT_TRUE(GameplayCanvas::CanShowLastHopeBtn());
}
