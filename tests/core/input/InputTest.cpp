// Input: the pad taking over from the on-screen controls, the stick's travel and axes, the dynamic
// stick's zone, and where the shot press goes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/screens/ActivatedItemTrigger.h"
#include "core/hero/Control.h"
#include "core/flow/PauseManager.h"
#include "core/GameTest.h"
#include "core/input/GamepadInput.h"
#include "core/input/InputControl.h"
#include "core/input/Joystick.h"
#include "core/input/UIGamepad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/VirtualAxes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace {
// The feed, the virtual axes and the screen size are static and outlive a test, so the constructor
// clears the first two and the destructor puts all three back.
class HeroInputTest : public GameTest {
 protected:
  HeroInputTest() {
    InputFeed::Reset();
    VirtualAxes::Clear();
    runtime->AddSubsystem<InputSubsystem>();
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
  }
  /// A floating hero with its input object; the input finds the hero one frame later.
  InputControl& MakeHeroWithInput(ControlType type) {
    GameObject* hero = GameObject::Create("Hero");
    // Without gravity the only velocity is what Control gives, so full stick times a speed of 2
    // must read as exactly 2.
    hero->AddComponent<Rigidbody>()->SetUseGravity(false);
    hero->AddComponent<SphereCollider>();
    hero->AddComponent<Control>()->speed = 2;
    // The pad is read before the input object, so a press counts in the frame it happens.
    GameObject* inputObject = GameObject::Create("Input");
    inputObject->AddComponent<GamepadInput>();
    auto* input = inputObject->AddComponent<InputControl>();
    input->controlType = type;
    // The life count is static, so a value left by an earlier test would otherwise carry over to
    // this hero.
    Control::lifes = 5;
    Step(2);
    return *input;
  }
  // Reads through Control::instance, so a hero must be alive when it is called.
  static Vector3 HeroVelocity() { return Control::instance->GetComponent<Rigidbody>()->velocity(); }
  ~HeroInputTest() override {
    Screen::SetSize(1280, 720);
    InputFeed::Reset();
    VirtualAxes::Clear();
  }
  /// A canvas made for `referenceWidth` pixels with the stick's knob (and its base) on it.
  Joystick& MakeStick(float referenceWidth, Vector2 at = {200, 150}) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("HUD");
    canvas->AddComponent<Canvas>();
    // The ratio of screen width to this reference width scales the stick's travel: 1920 / 1280
    // turns an authored 100 into 150.
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {referenceWidth, 720};
    GameObject* base = GameObject::CreateWith<RectTransform>("Base", &canvas->transform());
    base->transform().SetPosition({at.x, at.y, 0});
    GameObject* knob = GameObject::CreateWith<RectTransform>("Knob", &canvas->transform());
    knob->transform().SetPosition({at.x, at.y, 0});
    auto* stick = knob->AddComponent<Joystick>();
    // Both transforms start at the same point; a dynamic stick has to move the base together with
    // the knob.
    stick->backgroundTransform = &base->transform();
    return *stick;
  }
  // Calls the handler directly with a screen position in pixels, so no pointer, raycast or canvas
  // event is involved.
  static void Drag(Joystick& stick, Vector2 to) {
    PointerEventData e;
    e.position = to;
    stick.OnDrag(e);
  }
  static void Release(Joystick& stick) {
    PointerEventData e;
    stick.OnPointerUp(e);
  }
};
}  // namespace

// Follows one stick through registration, a drag within its travel, a drag beyond it, release and
// switching off. The screen is as wide as the reference, so the travel is the authored 100 pixels.
TEST_F(HeroInputTest, TheStickFeedsItsOffsetOverItsTravelAndCentresWhenLetGo) {
  Joystick& stick = MakeStick(1280);
  EXPECT_FALSE(VirtualAxes::IsRegistered("Horizontal"));  // one frame after enabling
  Step(1);
  ASSERT_TRUE(VirtualAxes::IsRegistered("Horizontal"));
  EXPECT_EQ(stick.movementRange(), 100);

  // 50 pixels right of the centre at x 200, over a travel of 100, gives 0.5.
  Drag(stick, {250, 150});
  EXPECT_FLOAT_EQ(VirtualAxes::Get("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(VirtualAxes::Get("Vertical"), 0.0f);
  Drag(stick, {200 + 300, 150 + 400});  // beyond the travel: clamped to length 1
  // The offset (300, 400) over 100 is (3, 4), of length 5, which is cut to (0.6, 0.8). The knob is
  // held to the same limit: 200 + 0.6 * 100 = 260.
  EXPECT_NEAR(VirtualAxes::Get("Horizontal"), 0.6f, 1e-5);
  EXPECT_NEAR(VirtualAxes::Get("Vertical"), 0.8f, 1e-5);
  EXPECT_NEAR(stick.transform().position().x, 260, 1e-3);
  Release(stick);
  EXPECT_EQ(VirtualAxes::Get("Horizontal"), 0.0f);
  EXPECT_EQ(VirtualAxes::Get("Vertical"), 0.0f);
  EXPECT_EQ(stick.transform().position(), Vector3(200, 150, 0));

  // Disabling takes the axes out of the registry instead of leaving them at zero, so a reader can
  // tell a missing stick from a centred one.
  stick.gameObject().SetActive(false);
  EXPECT_FALSE(VirtualAxes::IsRegistered("Horizontal"));
}

TEST_F(HeroInputTest, AHorizontalStickLeavesTheVerticalAxisAlone) {
  Joystick& stick = MakeStick(1280);
  // Must be set before the step, because the axes are registered one frame after enabling and the
  // option decides which ones.
  stick.axesToUse = Joystick::AxisOption::OnlyHorizontal;
  Step(1);
  // The offset is (-50, 30). The 30 upward must not create a vertical axis, not even one at zero.
  Drag(stick, {150, 180});
  EXPECT_FLOAT_EQ(VirtualAxes::Get("Horizontal"), -0.5f);
  EXPECT_FALSE(VirtualAxes::IsRegistered("Vertical"));
}

// At 1920 pixels the travel is 100 * 1.5 = 150, at 480 it is 37.5 rounded to 38, and at 1 it is
// about 0.08, which would round to 0 and is raised to 1. Scaling the previous result instead of
// the authored value would give 225 on a second enabling at 1920.
TEST_F(HeroInputTest, TheTravelIsScaledFromTheAuthoredValueAtEveryEnablingAndNeverReachesZero) {
  struct Case {
    int screenWidth;
    int range;
  } const cases[] = {{1920, 150}, {480, 38}, {1, 1}};
  for (const Case& c : cases) {
    Screen::SetSize(c.screenWidth, 720);
    Joystick& stick = MakeStick(1280);
    for (int enabling = 0; enabling < 3; ++enabling) {
      stick.gameObject().SetActive(false);
      stick.gameObject().SetActive(true);
      Step(1);
      EXPECT_EQ(stick.movementRange(), c.range) << c.screenWidth << " px, enabling " << enabling;
    }
    // 300 pixels is beyond each of the three travels, so the axis is 1. A travel of zero would
    // make this a division by zero, hence the check for a finite value.
    Drag(stick, {500, 150});
    EXPECT_TRUE(std::isfinite(VirtualAxes::Get("Horizontal")));
    EXPECT_FLOAT_EQ(VirtualAxes::Get("Horizontal"), 1.0f);
    // The whole canvas goes, and the step lets the destruction finish before the next case's stick
    // registers the same axis names.
    Destroy(&stick.transform().root().gameObject());
    Step(1);
  }
}

TEST_F(HeroInputTest, ADynamicStickJumpsToATouchThatBeginsInTheLowerLeftZone) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Joystick& stick = MakeStick(1280);
  GameObject* gamepad = GameObject::Create("Gamepad");
  // Kept inactive until joystickTransform is assigned, so the component is not enabled without its
  // stick.
  gamepad->SetActive(false);
  auto* pad = gamepad->AddComponent<UIGamepad>();
  pad->joystickTransform = stick.gameObject().GetComponent<RectTransform>();
  gamepad->SetActive(true);
  Step(2);
  // At 1280 x 720 the zone ends at about x 365.7 and y 327.3. The first point lies one pixel
  // within both limits; the second lies exactly on the x limit, which no longer counts.
  const Vector2 inside{w / 3.5f - 1, h / 2.2f - 1};
  const Vector2 outside{w / 3.5f, 10};

  // A static stick ignores even a touch inside the zone.
  pad->SetJoystickType(JoystickType::Static);
  pad->UpdatePosition(inside);
  EXPECT_EQ(stick.transform().position(), Vector3(200, 150, 0));

  pad->SetJoystickType(JoystickType::Dynamic);
  pad->UpdatePosition(outside);
  EXPECT_EQ(stick.transform().position(), Vector3(200, 150, 0));
  pad->UpdatePosition(inside);
  EXPECT_EQ(stick.transform().position(), Vector3(inside.x, inside.y, 0));
  EXPECT_EQ(stick.backgroundTransform->position(), Vector3(inside.x, inside.y, 0));
  // Measured from the old centre at x 200 this drag would be far beyond the travel and read 1, so
  // 0.5 proves that the centre moved too.
  Drag(stick, {inside.x + 50, inside.y});  // the knob now rests where the touch began
  EXPECT_FLOAT_EQ(VirtualAxes::Get("Horizontal"), 0.5f);
}

TEST_F(HeroInputTest, TheStickTypeIsStoredByNameAndTheSceneDefaultIsWrittenOnFirstUse) {
  GameObject* go = GameObject::Create("Gamepad");
  // The type is read when the object is switched on, so the scene default has to be set while it
  // is still inactive.
  go->SetActive(false);
  go->AddComponent<UIGamepad>()->m_type = JoystickType::Dynamic;
  go->SetActive(true);
  UIGamepad& pad = *go->GetComponent<UIGamepad>();
  EXPECT_EQ(Prefs::GetString("JOYSTICK_TYPE"), "Dynamic");
  EXPECT_EQ(pad.type(), JoystickType::Dynamic);
  EXPECT_EQ(pad.GetJoysticTypeString(), "ID_DYNAMIC");
  // Switching stores the new type at once, without a separate save call.
  pad.SwitchJoysticType();
  EXPECT_EQ(Prefs::GetString("JOYSTICK_TYPE"), "Static");
  EXPECT_EQ(pad.GetJoysticTypeString(), "ID_STATIC");

  Prefs::SetString("JOYSTICK_TYPE", "Wobbly");  // not a name Save writes: the scene default is used
  // This pad's m_type is left as constructed, so Static comes from its own default and not from
  // the Dynamic given to the first pad.
  auto* other = GameObject::Create("Gamepad 2")->AddComponent<UIGamepad>();
  EXPECT_EQ(other->type(), JoystickType::Static);
}

// Walks the pad through Inactive, Active, Idle and back to Inactive. The on-screen controls and
// the control type change with Active and Inactive, not on entering Idle.
TEST_F(HeroInputTest, APadInUseHidesTheOnScreenControlsUntilFiveSecondsAfterItWentIdle) {
  auto* input = GameObject::Create("Input")->AddComponent<InputControl>();
  auto* pad = input->gameObject().AddComponent<GamepadInput>();
  GameObject* hud = GameObject::Create("HUD");
  hud->AddComponent<UIGamepad>();
  using State = GamepadInput::GamepadState;
  Step(1);
  EXPECT_EQ(pad->currentState(), State::Inactive);

  InputFeed::SetPadAxis(InputSource::Script, PadAxis::Horizontal, 1);
  Step(1);
  EXPECT_EQ(pad->currentState(), State::Active);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(input->controlType, ControlType::Gamepad);
  EXPECT_EQ(GamepadInput::horizontalAxis, 1.0f);

  // Letting go leads to Idle first, and the five seconds are counted from here.
  InputFeed::SetPadAxis(InputSource::Script, PadAxis::Horizontal, 0);
  Step(1);
  EXPECT_EQ(pad->currentState(), State::Idle);
  StepSeconds(2);
  InputFeed::SetPadAxis(InputSource::Script, PadAxis::Horizontal, -1);  // input while idle keeps the timer
  Step(5);
  InputFeed::SetPadAxis(InputSource::Script, PadAxis::Horizontal, 0);
  // 2 s, five frames and 2.8 s are still under 5 s; the next 0.2 s passes it. Had the input while
  // idle restarted the timer, only about 3 s would have run and the pad would still be Idle.
  StepSeconds(2.8f);
  EXPECT_EQ(pad->currentState(), State::Idle);
  StepSeconds(0.2f);
  EXPECT_EQ(pad->currentState(), State::Inactive);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(input->controlType, ControlType::Android);

  InputFeed::SetPadButton(InputSource::Script, PadButton::A, true);
  Step(1);
  EXPECT_EQ(pad->currentState(), State::Active);
  EXPECT_TRUE(GamepadInput::shotBtnPress);
  // The button is still held down, so the flag marks the moment of pressing and not the held
  // state.
  Step(1);
  EXPECT_FALSE(GamepadInput::shotBtnPress);  // a press counts in one frame
}

// Only the zone entered last owns the mark. A false from another zone is ignored, so a hero
// stepping from one overlapping zone into the next keeps the icon.
TEST_F(HeroInputTest, LeavingAnEarlierZoneKeepsTheActivateIconOfTheLaterOne) {
  auto* input = GameObject::Create("Input")->AddComponent<InputControl>();
  GameObject* glow = GameObject::CreateWith<RectTransform>("Glow");
  auto* pad = GameObject::Create("Gamepad")->AddComponent<UIGamepad>();
  pad->activateGlowImg = glow->AddComponent<UiImage>();
  auto* a = GameObject::Create("Zone A")->AddComponent<ActivatedItemTrigger>();
  auto* b = GameObject::Create("Zone B")->AddComponent<ActivatedItemTrigger>();
  input->SetActivatingZone(true, a);
  input->SetActivatingZone(true, b);
  input->SetActivatingZone(false, a);
  EXPECT_TRUE(input->isActivatingZone());
  EXPECT_TRUE(glow->activeSelf());
  // Zone b set the mark last, so its leaving clears both the mark and the glow.
  input->SetActivatingZone(false, b);
  EXPECT_FALSE(input->isActivatingZone());
  EXPECT_FALSE(glow->activeSelf());
}

TEST_F(HeroInputTest, TheStickWalksTheHeroUnlessPausedOrOnlyTheGunIsControlled) {
  struct Case {
    ControlType type;
    bool paused;
    float velocityX;
  } const cases[] = {{ControlType::Android, false, 2}, {ControlType::Android, true, 0}, {ControlType::AndroidOnlyGun, false, 0}};
  for (const Case& c : cases) {
    // Cleared before the hero is made, or the full deflection of the previous case would already
    // act during the setup frames.
    VirtualAxes::Clear();
    InputControl& input = MakeHeroWithInput(c.type);
    if (c.paused) PauseManager::pause();
    // There is no Joystick here, so the axis is registered by hand before it is set.
    VirtualAxes::Register("Horizontal");
    VirtualAxes::Set("Horizontal", 1);
    Step(1);
    EXPECT_NEAR(HeroVelocity().x, c.velocityX, 1e-4) << static_cast<int>(c.type) << " paused " << c.paused;
    // Pausing is shared state, so it is lifted after every case, before the next hero takes its
    // setup steps.
    PauseManager::unpause();
    // Input and hero both go, and the step completes it, so the next case finds neither an old
    // Control::instance nor a second input.
    Destroy(&input.gameObject());
    Destroy(&Control::instance->gameObject());
    Step(1);
  }
}
