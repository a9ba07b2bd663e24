/*
 * Drives the interactive widgets through simulated clicks, drags and keys and checks what they
 * call and draw. A test builds a small tree on a canvas, acts through the driver, the input feed
 * or a setter, steps a frame where the drawing matters, then reads the recorded calls, the
 * widget's value or the quads in the draw list. Notices go out by two roads: bindings, which name
 * an operation of Screen_, and handlers added in code. Pointer positions are mostly given from the
 * screen centre, where one unit is one pixel.
 */
#include <gtest/gtest.h>

#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerRelay.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SubmitKey.h"
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "platform/ui/UiFixture.h"

namespace {
/// A screen script with operations bound by name.
class Screen_ : public Component {
 public:
  std::vector<std::string> calls;
  // The names here are what bindings refer to. The methods differ in what they take: OnVolume gets
  // the slider's value while the others take nothing.
  static void Describe(Fields<Screen_>& f) {
    f.Bind("OnPlay", &Screen_::OnPlay);
    f.Bind("OnVolume", &Screen_::OnVolume);
    f.Bind("OnBroken", &Screen_::OnBroken);
    f.Bind("OnHoldDown", &Screen_::OnHoldDown);
    f.Bind("OnHoldUp", &Screen_::OnHoldUp);
  }
  void OnPlay() { calls.push_back("play"); }
  void OnVolume(float v) { calls.push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
  void OnBroken() { throw std::runtime_error("click failed"); }
  void OnHoldDown() { calls.push_back("hold down"); }
  void OnHoldUp() { calls.push_back("hold up"); }
};
}  // namespace

REGISTER_COMPONENT(Screen_, "TestWidgetScreen");

TEST_F(UiTest, ButtonCallsBoundOperationsOnlyWhenInteractable) {
  GameObject* canvas = MakeCanvas();
  auto* screen = canvas->AddComponent<Screen_>();
  GameObject* go = MakeImage("Play", canvas);
  auto* button = go->AddComponent<Button>();
  // The throwing binding comes first and the unknown name last; OnPlay between them can be
  // recorded only if the first failure is contained.
  button->AddBinding(screen, "OnBroken");
  button->AddBinding(screen, "OnPlay");
  button->AddBinding(screen, "OnMissing");

  driver.Click("Canvas/Play");
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"play"}));  // the throwing binding did not stop the rest
  EXPECT_TRUE(log.Contains("click failed"));
  EXPECT_TRUE(log.Contains("no operation 'OnMissing'"));

  // The two switches are tried one at a time: first the button's own, then that of a CanvasGroup
  // above it with the button's turned on again. Either one off is enough to block the click.
  button->interactable = false;
  driver.Click("Canvas/Play");
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  button->interactable = true;
  driver.Click("Canvas/Play");
  EXPECT_EQ(screen->calls.size(), 1u);
}

TEST_F(UiTest, ButtonColourStatesTintItsGraphic) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeImage("Tab", canvas);
  // White, so that the button's state colour comes through the tint unchanged.
  go->GetComponent<UiImage>()->color = Color(1, 1, 1, 1);
  auto* button = go->AddComponent<Button>();
  button->colors.normalColor = Color(0.2f, 0.2f, 0.2f, 1);
  button->colors.pressedColor = Color(0.5f, 0, 0, 1);
  button->colors.disabledColor = Color(0, 0, 0, 0.5f);
  // Steps a frame before reading, because a changed state or colour reaches the draw list when the
  // frame is drawn. The image is the one thing on the canvas, so its quad is number 0.
  const auto drawnColour = [&] {
    Step();
    return ui.drawList().quads().at(0).color;
  };
  EXPECT_EQ(drawnColour(), Color(0.2f, 0.2f, 0.2f, 1));
  driver.PressAt(At({0, 0}));
  EXPECT_EQ(drawnColour(), Color(0.5f, 0, 0, 1));
  driver.MoveTo(At({300, 0}));  // pressed, but the pointer left it
  EXPECT_EQ(drawnColour(), Color(0.2f, 0.2f, 0.2f, 1));
  driver.Release();
  button->interactable = false;
  EXPECT_EQ(drawnColour(), Color(0, 0, 0, 0.5f));
  // The shop rewrites the colours at run time.
  button->interactable = true;
  button->colors.normalColor = Color(0, 1, 0, 1);
  EXPECT_EQ(drawnColour(), Color(0, 1, 0, 1));
}

TEST_F(UiTest, SliderNotifiesOnlyRealChanges) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeImage("Volume", canvas, {0, 0}, {200, 20});
  auto* screen = canvas->AddComponent<Screen_>();
  auto* slider = go->AddComponent<Slider>();
  slider->onValueChangedBindings.push_back({screen, "OnVolume", {}});
  std::vector<float> heard;
  const auto token = slider->onValueChanged.Add(nullptr, [&](float v) { heard.push_back(v); });

  slider->SetValue(0.5f);
  slider->SetValue(0.5f);   // its own value: silent
  slider->SetValue(3.0f);   // clamped to 1
  slider->SetValue(1.0f);   // already 1: silent
  slider->SetValueWithoutNotify(0.25f);
  slider->SetValue(0.25f);  // already 0.25: silent
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"volume 50", "volume 100"}));

  // No owner was given to Add, so the token is the handle for taking the handler out again. The
  // change to 0 that follows must then go unheard.
  slider->onValueChanged.RemoveToken(token);
  slider->SetValue(0);
  EXPECT_EQ(heard.size(), 2u);

  // Whole numbers round, and a narrower range pulls the value in (which is a change).
  slider->onValueChanged.Add(nullptr, [&](float v) { heard.push_back(v); });
  // Goes unheard: the value is 0 and stays in range. Of the four calls here the last two notify,
  // 6.4 being rounded to 6 and then pulled down to 5.
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(6.4f);
  slider->SetMaxValue(5);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 6.0f, 5.0f}));
}

TEST_F(UiTest, SliderFollowsPressAndDragAlongItsTrack) {
  GameObject* canvas = MakeCanvas();
  GameObject* go = MakeImage("Slider", canvas, {0, 0}, {200, 20});
  GameObject* area = MakeElement("Fill Area", go);
  RT(area).StretchToParent();
  GameObject* fill = MakeImage("Fill", area);
  GameObject* handleArea = MakeElement("Handle Area", go);
  RT(handleArea).StretchToParent();
  GameObject* handle = MakeImage("Handle", handleArea, {0, 0}, {20, 20});
  auto* slider = go->AddComponent<Slider>();
  // The slider places these two by their anchors. The sizes given below are therefore additions to
  // the anchored span: nothing for the fill, 20 in width for the handle.
  slider->fillRect = &RT(fill);
  slider->handleRect = &RT(handle);
  RT(fill).SetSizeDelta({0, 0});
  RT(handle).SetSizeDelta({20, 0});
  slider->SetMaxValue(100);

  // The track runs from -100 to 100, so 50 is 150 of 200 pixels along it: 0.75 of the range up to
  // 100.
  driver.PressAt(At({50, 0}));  // three quarters along the track
  EXPECT_NEAR(driver.SliderValueOf("Canvas/Slider"), 75, 1e-3f);
  driver.MoveTo(At({-100, 0}));  // no drag threshold for a slider
  EXPECT_NEAR(slider->value(), 0, 1e-3f);
  driver.MoveTo(At({-500, 0}));
  EXPECT_NEAR(slider->value(), 0, 1e-3f);
  driver.MoveTo(At({0, 0}));
  driver.Release();
  EXPECT_NEAR(slider->value(), 50, 1e-3f);
  EXPECT_NEAR(RT(fill).screenRect().width, 100, 1e-3f);
  EXPECT_NEAR(RT(handle).screenRect().center().x, 640, 1e-3f);

  // Grabbing the handle off-centre does not make it jump.
  driver.PressAt(At({8, 0}));
  EXPECT_NEAR(slider->value(), 50, 1e-3f);
  // The handle keeps its 8 pixels of offset: 20 pixels of travel on a 200 pixel track add 10,
  // giving 60. Placing its centre under the pointer would give 64.
  driver.MoveTo(At({28, 0}));
  EXPECT_NEAR(slider->value(), 60, 1e-3f);
  driver.Release();
}

TEST_F(UiTest, FillAmountsClampAndShapeTheQuad) {
  GameObject* canvas = MakeCanvas();
  GameObject* bar = MakeImage("Bar", canvas, {0, 0}, {200, 20});
  GameObject* ring = MakeImage("Ring", canvas, {0, 200}, {100, 100});
  auto* barImage = bar->GetComponent<UiImage>();
  auto* ringImage = ring->GetComponent<UiImage>();
  barImage->type = ringImage->type = UiImage::Type::Filled;
  barImage->fillMethod = UiImage::FillMethod::Horizontal;
  ringImage->fillMethod = UiImage::FillMethod::Radial360;

  // Out-of-range values are clamped to 0 or 1. The last case is not a number, which compares false
  // with both limits and would slip through a plain clamp; it has to come out as 0.
  struct Case {
    float set, expected;
  } cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1.5f, 1}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    barImage->SetFillAmount(c.set);
    ringImage->SetFillAmount(c.set);
    EXPECT_EQ(driver.FillAmountOf("Canvas/Bar"), c.expected);
    EXPECT_EQ(driver.FillAmountOf("Canvas/Ring"), c.expected);
  }

  barImage->SetFillAmount(0.25f);
  ringImage->SetFillAmount(0.75f);
  Step();
  ASSERT_EQ(ui.drawList().quads().size(), 2u);
  const OverlayQuad& b = ui.drawList().quads()[0];
  // A quarter of 200 is 50, measured from the bar's left edge at 540. The texture rectangle is cut
  // by the same share, so the picture is cropped and not squeezed.
  EXPECT_EQ(b.screenRect, Rect(540, 350, 50, 20));
  EXPECT_EQ(b.uv, Rect(0, 0, 0.25f, 1));
  EXPECT_EQ(ui.drawList().quads()[1].radialFill, 0.75f);

  barImage->fillOrigin = 1;  // from the right
  Step();
  EXPECT_EQ(ui.drawList().quads()[0].screenRect, Rect(690, 350, 50, 20));
  barImage->SetFillAmount(0);
  Step();
  EXPECT_EQ(ui.drawList().quads().size(), 1u);  // an empty bar draws nothing
}

// A sliced picture keeps its edges at their pixel size: the corners of a 40 x 40 picture with a border of
// 10 stay 10 x 10 on a 200 x 100 panel and only the middle stretches; a panel smaller than two borders
// shrinks the corners to half its size.
TEST_F(UiTest, SlicedPicturesKeepTheirEdgesAndShrinkThemOnlyToFit) {
  GameObject* canvas = MakeCanvas();
  auto* image = MakeImage("Panel", canvas, {0, 0}, {200, 100})->GetComponent<UiImage>();
  image->sprite = std::make_shared<Image>(40, 40);
  image->type = UiImage::Type::Sliced;
  image->sliceBorder = 10;
  Step();
  const auto& quads = ui.drawList().quads();
  // Three rows of three, starting at the bottom left, so the middle is number 4 and the top right
  // number 8. A border of 10 on a 40 pixel picture is 0.25 in texture terms.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].screenRect, Rect(540, 310, 10, 10)) << "bottom-left corner";
  EXPECT_EQ(quads[0].uv, Rect(0, 0, 0.25f, 0.25f));
  EXPECT_EQ(quads[4].screenRect, Rect(550, 320, 180, 80)) << "the stretched middle";
  EXPECT_EQ(quads[4].uv, Rect(0.25f, 0.25f, 0.5f, 0.5f));
  EXPECT_EQ(quads[8].screenRect, Rect(730, 400, 10, 10)) << "top-right corner";

  RT(&image->gameObject()).SetSizeDelta({12, 100});
  Step();
  // Two borders need 20 but the panel is 12 wide, so the corners become 6 wide; their height stays
  // 10, as 100 is enough. Two columns by three rows make 6 quads.
  ASSERT_EQ(ui.drawList().quads().size(), 6u) << "no middle column is left";
  EXPECT_EQ(ui.drawList().quads()[0].screenRect, Rect(634, 310, 6, 10));

  image->sliceBorder = 0;  // no border: one stretched quad
  Step();
  EXPECT_EQ(ui.drawList().quads().size(), 1u);
}

// Return and the pad's A press the button that nothing covers: with a popup over the screen its button
// takes the press, and the press that closes it does not reach the screen's button in the same frame.
TEST_F(UiTest, TheSubmitKeyPressesOnlyTheUncoveredButton) {
  GameObject* canvas = MakeCanvas();
  auto* screen = canvas->AddComponent<Screen_>();
  GameObject* play = MakeImage("Play", canvas, {0, 0}, {200, 80});
  play->AddComponent<Button>()->AddBinding(screen, "OnPlay");
  // Sorting order 1 puts it above the first canvas, and its 600 x 400 image hides the whole Play
  // button.
  GameObject* popup = MakeCanvas("Popup", 1);
  GameObject* dim = MakeImage("Dim", popup, {0, 0}, {600, 400});
  GameObject* ok = MakeImage("OK", dim, {0, 0}, {200, 80});
  ok->AddComponent<Button>()->onClick.Add(nullptr, [popup] { popup->SetActive(false); });
  // The popup's button hears the key first in the frame, and uncovers the other before it hears it.
  ok->AddComponent<SubmitKey>();
  play->AddComponent<SubmitKey>();

  runtime->AddSubsystem<InputSubsystem>();
  InputFeed::SetKey(InputSource::Script, KeyCode::Return, true);
  Step();
  EXPECT_FALSE(popup->activeSelf()) << "the popup's button took the key";
  EXPECT_TRUE(screen->calls.empty()) << "one press clicks one button";
  InputFeed::SetKey(InputSource::Script, KeyCode::Return, false);
  Step();
  InputFeed::SetPadButton(InputSource::Script, PadButton::A, true);
  Step();
  EXPECT_EQ(screen->calls, std::vector<std::string>{"play"});
  InputFeed::SetPadButton(InputSource::Script, PadButton::A, false);
  Step();

  play->GetComponent<Button>()->interactable = false;
  InputFeed::SetKey(InputSource::Script, KeyCode::Return, true);
  Step();
  EXPECT_EQ(screen->calls.size(), 1u) << "a button that cannot be pressed ignores the key";
  // Return is still held down in the feed here, and the feed is static, so it is cleared by hand.
  InputFeed::Reset();
}

TEST_F(UiTest, ScrollViewDragMovesClampedContentAndCancelsTheButtonPress) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeImage("List", canvas, {0, 0}, {200, 300});
  view->AddComponent<RectMask2D>();
  GameObject* content = MakeElement("Content", view, {0, 0}, {200, 900});
  RT(content).SetAnchors({0, 1}, {1, 1});
  RT(content).SetPivot({0.5f, 1});
  // With the anchors stretched across the top, the width is an addition to the view's own, hence
  // the size is set again with 0; the 200 from before would double the width.
  RT(content).SetSizeDelta({0, 900});
  GameObject* item = MakeImage("Item", content, {0, -50}, {180, 80});
  RT(item).SetAnchors({0.5f, 1}, {0.5f, 1});
  int clicks = 0;
  item->AddComponent<Button>()->onClick.Add(nullptr, [&] { ++clicks; });
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = &RT(content);
  scroll->horizontal = false;
  scroll->inertia = false;

  const Vector2 itemCentre = driver.CenterOf("Canvas/List/Content/Item");
  driver.Drag(itemCentre, itemCentre + Vector2(40, 200));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(RT(content).anchoredPosition() == Vector2(0, 200));  // vertical only
  // 1 is the top and 0 the bottom. The content can travel 900 - 300 = 600, so 200 of it leaves 1 -
  // 200 / 600, about 0.667.
  EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 200.0f / 600, 1e-4f);

  driver.Drag(At({0, 0}), At({0, 2000}));
  EXPECT_TRUE(RT(content).anchoredPosition() == Vector2(0, 600));  // the bottom end, not beyond
  driver.Drag(At({0, 0}), At({0, -2000}));
  EXPECT_TRUE(RT(content).anchoredPosition() == Vector2(0, 0));
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_TRUE(RT(content).anchoredPosition() == Vector2(0, 600));

  // The item, now scrolled out of the view, is clipped away: a tap there hits the list itself.
  EXPECT_EQ(driver.HitAt(itemCentre), "Canvas/List");
}

TEST_F(UiTest, PointerRelayPassesDownAndUpToOperations) {
  GameObject* canvas = MakeCanvas();
  auto* screen = canvas->AddComponent<Screen_>();
  auto* relay = MakeImage("Map", canvas)->AddComponent<PointerRelay>();
  relay->onPointerDownBindings.push_back({screen, "OnHoldDown", {}});
  relay->onPointerUpBindings.push_back({screen, "OnHoldUp", {}});
  driver.PressAt(At({0, 0}));
  // Well outside the map: the release still goes to the element that took the press.
  driver.MoveTo(At({500, 0}));
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"hold down"}));
  driver.Release();
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"hold down", "hold up"}));
}

TEST_F(UiTest, AThrowingHandlerOfAWidgetLeavesTheHandlersAfterItRunning) {
  GameObject* canvas = MakeCanvas();
  int heard = 0;
  // Added first to each widget, with a counting handler after it, so heard grows only if the
  // failure is contained.
  const auto fail = [] { throw std::runtime_error("handler failed"); };

  auto* button = MakeImage("Play", canvas, {-300, 0})->AddComponent<Button>();
  button->onClick.Add(nullptr, fail);
  button->onClick.Add(nullptr, [&] { ++heard; });
  auto* relay = MakeImage("Map", canvas, {300, 0})->AddComponent<PointerRelay>();
  relay->onPointerDown.Add(nullptr, [&](const PointerEventData&) { fail(); });
  relay->onPointerDown.Add(nullptr, [&](const PointerEventData&) { ++heard; });
  auto* slider = MakeImage("Volume", canvas, {0, 200}, {200, 20})->AddComponent<Slider>();
  slider->onValueChanged.Add(nullptr, [&](float) { fail(); });
  slider->onValueChanged.Add(nullptr, [&](float) { ++heard; });
  GameObject* view = MakeImage("List", canvas, {0, -200}, {200, 100});
  GameObject* content = MakeElement("Content", view, {0, 0}, {200, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = &RT(content);
  scroll->onValueChanged.Add(nullptr, [&](Vector2) { fail(); });
  scroll->onValueChanged.Add(nullptr, [&](Vector2) { ++heard; });

  driver.Click("Canvas/Play");
  driver.PressAt(At({300, 0}));
  driver.Release();
  // Both setters have to change something, or no notice would go out: 0.5 is not the slider's
  // starting value, and below the 400 high content moves within its 100 high view.
  slider->SetValue(0.5f);
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_EQ(heard, 4) << "button, relay, slider and scroll view each reached their second handler";
  std::size_t failures = 0;
  // Adds 1 for an error that holds the text; four in total means one logged failure per widget.
  for (const std::string& e : log.errors()) failures += e.find("handler failed") != std::string::npos;
  EXPECT_EQ(failures, 4u);
}
