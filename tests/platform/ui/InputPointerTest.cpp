/*
 * Checks the way from raw touches and mouse input to pointer samples and on to button clicks. One
 * test drives the pointer source by hand, frame by frame; the others run whole frames with the
 * input and UI subsystems in place. Raw input goes through InputFeed's static functions, so its
 * state outlives a single object and has to be reset around the hand-driven test.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputPointerSource.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSubsystem.h"
#include "support/Headless.h"

namespace {
// Writes samples as "id:phase@x,y", separated by spaces, with coordinates cut to whole numbers.
// The phase value indexes kNames, so the names must keep the order of the enum.
std::string Listed(const std::vector<PointerSample>& samples) {
  static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled", "Hover"};
  std::string out;
  for (const PointerSample& s : samples) {
    if (!out.empty()) out += " ";
    out += std::to_string(s.id) + ":" + kNames[static_cast<int>(s.phase)] + "@" + std::to_string(static_cast<int>(s.position.x)) +
           "," + std::to_string(static_cast<int>(s.position.y));
  }
  return out;
}

/// Input first, then the UI, as the game adds them; a 200 x 60 button in the middle of a 1280 x 720 screen.
class InputPointerTest : public HeadlessTest {
 protected:
  InputPointerTest()
      : input(runtime->AddSubsystem<InputSubsystem>()), ui(runtime->AddSubsystem<UiSubsystem>()) {
    Screen::SetSize(1280, 720);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::CreateWith<RectTransform>("Button", &canvas->transform());
    // The cast relies on the object having been created with a RectTransform. The button then
    // covers x 540 to 740 and y 330 to 390.
    static_cast<RectTransform&>(go->transform()).SetSizeDelta({200, 60});
    go->AddComponent<UiImage>();
    button = go->AddComponent<Button>();
    button->onClick.Add(button.Get(), [this] { ++clicks; });
  }

  // Members are initialised in the order they are declared, so input must stay above ui for its
  // subsystem to be added first.
  InputSubsystem& input;
  UiSubsystem& ui;
  Ref<Button> button;
  int clicks = 0;
};
}  // namespace

TEST(InputPointerSource, TouchPhasesAndTheHoveringMouse) {
  InputFeed::Reset();
  InputPointerSource source;
  struct Frame {
    std::function<void()> feed;
    std::string expected;
  };
  // Each entry continues from the state the earlier ones left, so they can't be reordered. The
  // mouse reports as pointer 0; in the last entry mouse-as-touch is off, so a finger 0 appears
  // without a second sample under the same id.
  const std::vector<Frame> frames = {
      {[] {}, ""},  // no mouse seen yet: nothing sits at the origin
      {[] { InputFeed::TouchDown(2, {10, 20}); }, "2:Began@10,20"},
      {[] { InputFeed::TouchMove(2, {15, 20}); }, "2:Moved@15,20"},
      {[] {}, "2:Stationary@15,20"},
      {[] { InputFeed::TouchUp(2); InputFeed::TouchDown(3, {1, 1}); }, "2:Ended@15,20 3:Began@1,1"},
      {[] { InputFeed::TouchCancel(3); }, "3:Canceled@1,1"},
      {[] { InputFeed::SetMousePosition({100, 50}); }, "0:Hover@100,50"},
      {[] { InputFeed::SetMouseButton(InputSource::Device, 0, true); }, "0:Began@100,50"},
      {[] { InputFeed::SetMousePosition({120, 50}); }, "0:Moved@120,50"},
      {[] { InputFeed::SetMouseButton(InputSource::Device, 0, false); }, "0:Ended@120,50"},
      {[] {}, "0:Hover@120,50"},
      {[] { Input::SetMouseIsTouch(false); InputFeed::TouchDown(0, {5, 5}); }, "0:Began@5,5"},  // a real finger 0
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    frames[i].feed();
    // What was fed becomes visible to the source with the commit, so the order is feed, commit,
    // read.
    InputFeed::CommitFrame();
    std::vector<PointerSample> samples;
    source.ReadPointers(samples);
    EXPECT_EQ(Listed(samples), frames[i].expected) << "frame " << i;
  }
  InputFeed::Reset();
}

TEST_F(InputPointerTest, ScriptedTouchesAndMouseClickTheButton) {
  input.SetScript(ScriptedInput::FromString(
      "frame 2 touch 1 began 640 360\n"
      "frame 3 touch 1 ended\n"
      "frame 5 touch 2 began 640 360\n"
      "frame 6 touch 2 canceled\n"   // taken away: no click
      "frame 8 touch 3 began 640 360\n"
      "frame 9 touch 3 ended 10 10\n"  // released off the button: no click
      "frame 11 mouse 700 370\n"
      "frame 12 click left\n"));
  // Runs through the mouse move of frame 11. Of the three touches only the first ends as a click;
  // the scripted left click names no position and lands where the mouse already is.
  Step(11);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);  // the mouse hovers over it
  Step(3);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(InputPointerTest, AnotherSourceReplacesInput) {
  ScriptedPointerSource& scripted = ui.UseScriptedPointers();
  InputFeed::TouchDown(1, {640, 360});
  Step();
  InputFeed::TouchUp(1);
  Step();
  EXPECT_EQ(clicks, 0);
  // Press and release are both given before a single frame, and must still arrive as one full
  // click.
  scripted.Press(4, {640, 360});
  scripted.Release(4);
  Step();
  EXPECT_EQ(clicks, 1);
  ui.UseInputPointers();
  InputFeed::TouchDown(1, {640, 360});
  Step();
  InputFeed::TouchUp(1);
  Step();
  EXPECT_EQ(clicks, 2);
}
