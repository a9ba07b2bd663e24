/*
 * Checks that a text script plays input into the game at given frames or times, and that bad
 * scripts are refused with a file and line. Play parses the text and hands it to the input
 * subsystem; RunTo then steps until the frame counter reaches a number, and the test reads Input
 * or VirtualAxes as a game would. RunTo goes forward only, so frames have to be visited in rising
 * order. The ScriptParse tests need no runtime, because errors are thrown while the text is
 * parsed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/VirtualAxes.h"
#include "support/Headless.h"

namespace {

class ScriptedInputTest : public HeadlessTest {
 protected:
  ScriptedInputTest() : input(runtime->AddSubsystem<InputSubsystem>()) {}
  void Play(std::string_view text) { input.SetScript(ScriptedInput::FromString(text, "test.input")); }
  /// Runs frames until the frame counter reaches `frame` (the view then is that frame's).
  void RunTo(int frame, float dt = 0.02f) {
    while (Time::frameCount() < frame) Step(1, dt);
  }
  InputSubsystem& input;
};

TEST_F(ScriptedInputTest, HeldVirtualAndPadAxesFollowTheirRange) {
  // A range includes both its ends: the virtual axis holds in frames 10 and 60 and is gone in 61.
  // Pad axes pass through the dead zone, so -0.6 reads as -0.5, while the virtual value arrives
  // unchanged.
  Play(R"(
    frame 10-60 virtual Horizontal 1.0
    frame 20-22 axis Vertical -0.6   # past the dead zone: (0.6 - 0.2) / 0.8
  )");
  RunTo(9);
  EXPECT_FALSE(VirtualAxes::IsRegistered("Horizontal"));
  EXPECT_EQ(VirtualAxes::Get("Horizontal"), 0.0f);
  RunTo(10);
  EXPECT_EQ(VirtualAxes::Get("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetCombinedAxis("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "the virtual axis is not a device axis";
  for (int f : {20, 22}) {
    RunTo(f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-6f) << "frame " << f;
    EXPECT_TRUE(Input::anyGamepadInput());
  }
  RunTo(23);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(Input::anyGamepadInput());
  RunTo(60);
  EXPECT_EQ(VirtualAxes::Get("Horizontal"), 1.0f);
  RunTo(61);
  EXPECT_EQ(VirtualAxes::Get("Horizontal"), 0.0f);
  EXPECT_FALSE(VirtualAxes::IsRegistered("Horizontal")) << "the script unregisters what it registered";
  EXPECT_TRUE(input.script()->finished());
}

TEST_F(ScriptedInputTest, PressesAreEdgesOfExactlyOneFrame) {
  Play(R"(
    frame 70 press A
    frame 100 key Escape
    frame 110-112 key Space
  )");
  struct Seen {
    int frame;
    bool held, down, up;
  };
  // Records just the frames in which A shows any state, so a stray edge elsewhere makes the size
  // differ from the table.
  std::vector<Seen> seen;
  for (int f = 1; f <= 114; ++f) {
    RunTo(f);
    if (Input::GetButton("A") || Input::GetButtonDown("A") || Input::GetButtonUp("A")) {
      seen.push_back({f, Input::GetButton("A"), Input::GetButtonDown("A"), Input::GetButtonUp("A")});
    }
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), f == 100) << "frame " << f;
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), f == 101) << "frame " << f;
  }
  // A tap is down (and held) in its frame and up in the next; Space holds "A" through its range.
  const std::vector<std::tuple<int, bool, bool, bool>> expected = {
      {70, true, true, false}, {71, false, false, true},  {110, true, true, false},
      {111, true, false, false}, {112, true, false, false}, {113, false, false, true}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const auto& [frame, held, down, up] = expected[i];
    EXPECT_EQ(seen[i].frame, frame);
    EXPECT_EQ(seen[i].held, held) << "frame " << frame;
    EXPECT_EQ(seen[i].down, down) << "frame " << frame;
    EXPECT_EQ(seen[i].up, up) << "frame " << frame;
  }
}

TEST_F(ScriptedInputTest, TouchGoesThroughBeganMovedEnded) {
  Play(R"(
    frame 80 touch 0 began 100 200
    frame 85 touch 0 moved 150 200
    frame 90 touch 0 ended
  )");
  // Between its steps a touch stays down as Stationary with no delta. The delta belongs to the
  // frame of the move, 150 - 100 = 50, and an end without a position keeps the last one.
  const std::vector<std::tuple<int, TouchPhase, Vector2, Vector2>> expected = {
      {80, TouchPhase::Began, {100, 200}, {0, 0}},     {81, TouchPhase::Stationary, {100, 200}, {0, 0}},
      {85, TouchPhase::Moved, {150, 200}, {50, 0}},    {86, TouchPhase::Stationary, {150, 200}, {0, 0}},
      {90, TouchPhase::Ended, {150, 200}, {0, 0}}};
  RunTo(79);
  EXPECT_EQ(Input::touchCount(), 0);
  for (const auto& [frame, phase, position, delta] : expected) {
    RunTo(frame);
    ASSERT_EQ(Input::touchCount(), 1) << "frame " << frame;
    const Touch& t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, phase) << "frame " << frame;
    EXPECT_EQ(t.position, position) << "frame " << frame;
    EXPECT_EQ(t.deltaPosition, delta) << "frame " << frame;
  }
  RunTo(91);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(ScriptedInputTest, SecondsCountUnscaledTimeAndRangesLastAtLeastAFrame) {
  Play(R"(
    time 0.5 press A
    time 1.0-1.01 axis Horizontal 1
    time 2s quit
  )");
  Time::SetTimeScale(0);  // a paused game still takes input
  std::vector<int> downs, axisFrames;
  // The limit of 100 frames turns a quit that never comes into a failed check instead of an
  // endless loop.
  while (!runtime->quitRequested() && Time::frameCount() < 100) {
    Step(1, 0.25f);
    if (Input::GetButtonDown("A")) downs.push_back(Time::frameCount());
    if (Input::GetAxis("Horizontal") != 0) axisFrames.push_back(Time::frameCount());
  }
  // Frames are 0.25 s of unscaled time, so 0.5 s falls in frame 2, 1.0 s in frame 4 and the quit
  // at 2 s in frame 8. The range of 0.01 s is far shorter than a frame and still holds for one.
  EXPECT_EQ(downs, std::vector<int>{2});
  EXPECT_EQ(axisFrames, std::vector<int>{4});
  EXPECT_EQ(Time::frameCount(), 8);
}

TEST_F(ScriptedInputTest, ScriptAndPlayerHoldTheSameButtonIndependently) {
  Play("frame 2-4 press A");
  // The player's press comes from another source and starts before the script's. The button counts
  // as held while either source holds it, so the script's release after frame 4 makes no up edge.
  InputFeed::SetPadButton(InputSource::Device, PadButton::A, true);
  RunTo(1);
  EXPECT_TRUE(Input::GetButtonDown("A"));
  RunTo(5);
  EXPECT_TRUE(Input::GetButton("A")) << "the script's release must not let go of the player's press";
  EXPECT_FALSE(Input::GetButtonUp("A"));
}

TEST(ScriptParse, ErrorsNameFileAndLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"frame 3 press A\nframe 4 press Q", "test.input:2: unknown pad button 'Q'"},
      {"\n\n  wait 3 press A", "test.input:3: a step starts with 'frame' or 'time'"},
      {"frame 0 press A", "test.input:1: '0' is not a frame number"},
      {"frame 9-3 press A", "test.input:1: the range '9-3' ends before it starts"},
      {"time -1 press A", "test.input:1: '-1' is not a time"},
      {"frame 3 axis Sideways 1", "test.input:1: unknown pad axis 'Sideways'"},
      {"frame 3 axis Horizontal 1.5", "test.input:1: a pad axis reads from -1 to 1"},
      {"frame 3 axis Horizontal", "test.input:1: expected a value"},
      {"frame 3 key Hyper", "test.input:1: unknown key 'Hyper'"},
      {"frame 3-5 key Escape down", "test.input:1: a held range cannot also say down or up"},
      {"frame 3 touch 0 began 10", "test.input:1: expected a y position"},
      {"frame 3 touch 0 wiggled 1 2", "test.input:1: unknown touch phase 'wiggled'"},
      {"frame 3 touch x began 1 2", "test.input:1: finger id 'x' is not a whole number"},
      {"frame 3-4 touch 0 began 1 2", "test.input:1: a touch step happens at one moment"},
      {"frame 3 quit now", "test.input:1: unexpected 'now'"},
      {"frame 3 jump", "test.input:1: unknown action 'jump'"},
  };
  for (const auto& [text, fragment] : cases) {
    try {
      ScriptedInput::FromString(text, "test.input");
      ADD_FAILURE() << "no error for: " << text;
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what() << "\nwanted: " << fragment;
    }
  }
}

TEST(ScriptParse, LoadNamesTheFile) {
  const std::string path = ::testing::TempDir() + "brimvault-bad.input";
  {
    std::ofstream out(path);
    out << "# warm-up\nframe 1 press A\r\nframe 2 press Z\n";
  }
  try {
    ScriptedInput::Load(path);
    ADD_FAILURE() << "no error";
  } catch (const InputScriptError& e) {
    // rfind with position 0 can match at the start alone, so the message has to begin with the
    // path.
    EXPECT_EQ(std::string(e.what()).rfind(path + ":3: unknown pad button 'Z'", 0), 0u) << e.what();
  }
  std::remove(path.c_str());
  // The file has just been removed, so this covers a path that cannot be opened.
  EXPECT_THROW(ScriptedInput::Load(path), InputScriptError);
}

}  // namespace
