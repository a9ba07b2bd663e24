#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFixture.h"

using Log_ = std::vector<std::string>;

TEST_F(UiTest, ReleaseGoesToThePressedElementEvenAfterTheDragLeftIt) {
  GameObject* canvas = MakeCanvas();
  GameObject* stick = MakeImage("Stick", canvas, {-300, 0}, {200, 200});
  auto* rec = stick->AddComponent<PointerRecorder>();
  MakeImage("Other", canvas, {300, 0}, {200, 200});

  driver.PressAt(At({-300, 0}), 3);
  driver.MoveTo(At({-295, 0}), 3);  // inside the drag threshold: nothing yet
  driver.MoveTo(At({300, 0}), 3);   // over another element
  driver.Release(3);
  EXPECT_EQ(rec->log, (Log_{"down:3", "begin:3", "drag:3", "up:3", "end:3"}));
  EXPECT_TRUE(rec->positions[3] == At({300, 0}));  // the release reports where the pointer is

  // A press and release on the element, with a wander outside in between, is still a click.
  rec->log.clear();
  driver.PressAt(At({-300, 0}));
  driver.MoveTo(At({-300, 300}));
  driver.MoveTo(At({-300, 10}));
  driver.Release();
  EXPECT_EQ(rec->log.back(), "end:0");
  EXPECT_NE(std::find(rec->log.begin(), rec->log.end(), "click:0"), rec->log.end());
}

TEST_F(UiTest, ClickNeedsReleaseOverThePressedElement) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeImage("Button", canvas);
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add(nullptr, [&] { ++clicks; });

  driver.Click("Canvas/Button");
  EXPECT_EQ(clicks, 1);
  driver.PressAt(At({0, 0}));
  driver.ReleaseAt(At({400, 0}));
  EXPECT_EQ(clicks, 1);
  driver.PressAt(At({400, 0}));
  driver.ReleaseAt(At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SeveralTouchesAreRoutedEachOnItsOwn) {
  GameObject* canvas = MakeCanvas();
  auto* stick = MakeImage("Stick", canvas, {-400, 0}, {200, 200})->AddComponent<PointerRecorder>();
  auto* fire = MakeImage("Fire", canvas, {400, 0}, {200, 200})->AddComponent<PointerRecorder>();

  driver.PressAt(At({-400, 0}), 1);
  driver.PressAt(At({400, 0}), 2);
  driver.MoveTo(At({-350, 0}), 1);
  driver.Release(2);
  driver.MoveTo(At({-300, 0}), 1);
  driver.Release(1);
  EXPECT_EQ(stick->log, (Log_{"down:1", "begin:1", "drag:1", "drag:1", "up:1", "end:1"}));
  EXPECT_EQ(fire->log, (Log_{"down:2", "up:2", "click:2"}));
}

namespace {
/// Reads the over-UI state from Update, as game code that ignores taps on the UI does.
class TapReader : public Component {
 public:
  std::vector<bool> seen;
  void Update() override { seen.push_back(EventSystem::IsPointerOverUI(0)); }
};
}  // namespace

TEST_F(UiTest, PointerOverUiIsSettledBeforeUpdatesOfTheSameFrame) {
  GameObject* canvas = MakeCanvas();
  MakeImage("Button", canvas);
  auto* reader = GameObject::Create("Reader")->AddComponent<TapReader>();
  ScriptedPointerSource& touches = ui.UseScriptedPointers();
  Step();  // Start

  touches.Press(0, At({0, 0}));
  Step();
  touches.Release(0);
  Step();  // the frame of the release still counts as over the UI
  Step();
  touches.Press(0, At({500, 300}));
  Step();
  touches.Release(0);
  Step();
  EXPECT_EQ(reader->seen, (std::vector<bool>{false, true, true, false, false, false}));
}

TEST_F(UiTest, ScriptedTouchesThroughFramesReachHandlers) {
  GameObject* canvas = MakeCanvas();
  auto* rec = MakeImage("Stick", canvas)->AddComponent<PointerRecorder>();
  ScriptedPointerSource& touches = ui.UseScriptedPointers();
  touches.Press(0, At({0, 0}));
  Step();
  touches.Move(0, At({0, 40}));
  Step();
  Step();  // held still: no drag notice
  touches.Release(0, At({0, 40}));
  Step();
  // Released over the element that took both the press and the drag: that is a click too.
  EXPECT_EQ(rec->log, (Log_{"down:0", "begin:0", "drag:0", "up:0", "click:0", "end:0"}));
}

namespace {
class Thrower : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
};
}  // namespace

TEST_F(UiTest, HandlerExceptionIsLoggedAndTheOtherHandlersRun) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeImage("Thing", canvas);
  go->AddComponent<Thrower>();
  auto* rec = go->AddComponent<PointerRecorder>();
  driver.Click("Canvas/Thing");
  EXPECT_TRUE(log.Contains("broken handler"));
  EXPECT_EQ(rec->log, (Log_{"down:0", "up:0", "click:0"}));
}

TEST_F(UiTest, ElementHiddenOrDestroyedWhilePressedGetsNoMoreNotices) {
  GameObject* canvas = MakeCanvas();
  GameObject* popup = MakeImage("Popup", canvas);
  auto* rec = popup->AddComponent<PointerRecorder>();
  driver.PressAt(At({0, 0}));
  popup->SetActive(false);  // closed by something else while the finger is down
  driver.MoveTo(At({50, 0}));
  driver.Release();
  EXPECT_EQ(rec->log, (Log_{"down:0"}));

  popup->SetActive(true);
  driver.PressAt(At({0, 0}));
  Destroy(popup);
  Step();  // gone at the end of the frame
  driver.Release();
  EXPECT_FALSE(driver.TryFind("Canvas/Popup"));
  EXPECT_TRUE(log.errors().empty());
}
