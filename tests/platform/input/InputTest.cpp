/*
 * Checks how raw input becomes the values that Input reports frame by frame, from the dead zone
 * arithmetic up to SDL events. InputTest feeds keys, pad axes and touches through InputFeed, while
 * SdlInputTest pushes events into the SDL queue; either way a test feeds, calls Step to run a
 * frame, then reads. Down and up edges last one frame, so several tests step again to see an edge
 * pass while the held state stays or ends.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/VirtualAxes.h"
#include "support/Headless.h"

namespace {

TEST(DeadZone, InsideReadsZeroOutsideIsRescaled) {
  // Expected values follow (|raw| - 0.2) / (1 - 0.2), with the sign kept and the size limited to
  // 1. So 0.6 gives 0.5, 0.21 gives 0.0125, 1.7 gives 1, and the edge itself at 0.2 gives 0.
  const std::vector<std::pair<float, float>> cases = {
      {0.0f, 0.0f},  {0.1f, 0.0f},  {-0.19f, 0.0f}, {0.2f, 0.0f},   {-0.2f, 0.0f}, {0.6f, 0.5f},
      {-0.6f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.7f, 1.0f},  {0.21f, 0.0125f}};
  for (const auto& [raw, expected] : cases) EXPECT_NEAR(ApplyDeadZone(raw, 0.2f), expected, 1e-6f) << "raw " << raw;
  EXPECT_EQ(ApplyDeadZone(std::nanf(""), 0.2f), 0.0f);
  EXPECT_EQ(NormalisedStickValue(0), 0.0f);
  EXPECT_EQ(NormalisedStickValue(32767), 1.0f);
  // A signed 16-bit value reaches one further down than up, so plain division by 32767 would land
  // slightly below -1; the result must be exactly -1.
  EXPECT_EQ(NormalisedStickValue(-32768), -1.0f);
}

class InputTest : public HeadlessTest {
 protected:
  InputTest() : input(runtime->AddSubsystem<InputSubsystem>()) {}
  InputSubsystem& input;
};

TEST_F(InputTest, KeyboardActsAsAPad) {
  struct Case {
    KeyCode key;
    float horizontal, vertical;
    bool buttonA;
  };
  const std::vector<Case> cases = {
      {KeyCode::W, 0, 1, false},        {KeyCode::UpArrow, 0, 1, false},   {KeyCode::S, 0, -1, false},
      {KeyCode::DownArrow, 0, -1, false}, {KeyCode::A, -1, 0, false},      {KeyCode::LeftArrow, -1, 0, false},
      {KeyCode::D, 1, 0, false},        {KeyCode::RightArrow, 1, 0, false}, {KeyCode::Space, 0, 0, true},
  };
  // Each key takes three frames: pressed, released, at rest. The release has to be stepped through
  // before the next key, or two held keys would mix on the axes.
  for (const Case& c : cases) {
    InputFeed::SetKey(InputSource::Device, c.key, true);
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << KeyCodeName(c.key);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << KeyCodeName(c.key);
    EXPECT_EQ(Input::GetButtonDown("A"), c.buttonA) << KeyCodeName(c.key);
    EXPECT_TRUE(Input::anyGamepadInput()) << KeyCodeName(c.key);
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    InputFeed::SetKey(InputSource::Device, c.key, false);
    Step();
    EXPECT_EQ(Input::GetButtonUp("A"), c.buttonA) << KeyCodeName(c.key);
    Step();
    EXPECT_FALSE(Input::anyGamepadInput()) << KeyCodeName(c.key);
  }
  // Opposite keys cancel; the back key is not pad input.
  InputFeed::SetKey(InputSource::Device, KeyCode::A, true);
  // A gives -1 and RightArrow gives +1. The sum is 0, and a cancelled pair does not count as pad
  // input either.
  InputFeed::SetKey(InputSource::Device, KeyCode::RightArrow, true);
  InputFeed::SetKey(InputSource::Device, KeyCode::Escape, true);
  Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::anyGamepadInput());
}

TEST_F(InputTest, TapBetweenFramesIsSeenDownThenUp) {
  InputFeed::SetKey(InputSource::Device, KeyCode::Escape, true);
  // Both changes arrive before a single Step. The release is held over to the next frame, so code
  // that polls once per frame cannot miss a quick tap.
  InputFeed::SetKey(InputSource::Device, KeyCode::Escape, false);
  InputFeed::TouchDown(3, {10, 10});
  InputFeed::TouchUp(3, {12, 10});
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, VirtualAxesReadZeroUntilFedAndWinWhenNonZero) {
  VirtualAxes::Unregister("Horizontal");  // never registered: harmless
  EXPECT_FALSE(VirtualAxes::Set("Horizontal", 0.5f));
  EXPECT_EQ(VirtualAxes::Get("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetCombinedAxis("Horizontal"), 0.0f);

  InputFeed::SetPadAxis(InputSource::Device, PadAxis::Horizontal, -1.0f);
  Step();
  EXPECT_EQ(Input::GetCombinedAxis("Horizontal"), -1.0f) << "not registered: the pad's value";
  VirtualAxes::Register("Horizontal");
  EXPECT_EQ(Input::GetCombinedAxis("Horizontal"), -1.0f) << "registered but resting: the pad's value";
  // A non-zero virtual value wins even over a larger pad value: 0.25 is returned while the pad
  // sits at -1.
  EXPECT_TRUE(VirtualAxes::Set("Horizontal", 0.25f));
  VirtualAxes::Register("Horizontal");  // a second registration keeps the value
  EXPECT_EQ(Input::GetCombinedAxis("Horizontal"), 0.25f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  VirtualAxes::Unregister("Horizontal");
  EXPECT_EQ(VirtualAxes::Get("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetCombinedAxis("Aim"), 0.0f);
  EXPECT_TRUE(log.errors().empty()) << "a virtual-only name is not an error";

  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_EQ(log.errors().size(), 1u) << "an unknown axis is reported once";
}

class SdlInputTest : public HeadlessTest {
 protected:
  SdlInputTest() {
    input = &runtime->AddSubsystem<InputSubsystem>(InputSubsystem::Devices::Sdl);
  }
  void SetUp() override {
    // Runs after the constructor has added the SDL subsystem, so a zero here means the controller
    // part did not start on this machine. The skip keeps the test body from running.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "SDL game controllers unavailable here";
    // Drops events that are already queued, which the first Step would otherwise read along with
    // the test's own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. A failed ASSERT leaves just this helper, and the calling test goes on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    Push(e);
  }
  static void PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = axis;
    e.caxis.value = value;
    Push(e);
  }
  InputSubsystem* input = nullptr;
};

TEST_F(SdlInputTest, PadStickHasADeadZoneAndUpIsPositive) {
  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000);  // about 0.15: resting noise
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -3000);
  Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(Input::anyGamepadInput());

  PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL counts a stick's y downwards, so the axis is negated: -32768 must read as +1.
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(Input::anyGamepadInput());

  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.which = 7;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(b);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("A"));
  Step();
  EXPECT_FALSE(Input::GetButtonDown("A"));
  EXPECT_TRUE(Input::GetButton("A"));
}

TEST_F(SdlInputTest, KeysMouseQuitAndOtherEvents) {
  int resized = 0;
  input->sdlEvent.Add(nullptr, [&](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ++resized;
  });
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_ESCAPE, true);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 300;
  click.button.y = 100;
  Push(click);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(resize);
  Step();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // SDL measures y from the top of the window and Input from the bottom, so 100 becomes height -
  // 100.
  EXPECT_EQ(Input::mousePosition(), Vector3(300, static_cast<float>(Screen::height() - 100), 0));
  ASSERT_EQ(Input::touchCount(), 1) << "the left button is finger 0";
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(resized, 1);
  EXPECT_FALSE(runtime->quitRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Step();
  EXPECT_TRUE(runtime->quitRequested());
}

}  // namespace
