/*
 * Loads UI templates, scenes and themes from JSON and checks the live objects that come out. A
 * test writes its files to a content folder, calls Load, then gets a copy by Instantiate or a
 * scene load and looks at it, often through the driver after a frame. The shared menu sends its
 * button, slider and animator events to MenuLogic, whose list of calls shows which copy was
 * reached. The fault test goes the other way: it feeds in one mistake at a time and reads the
 * error text for the file and field at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PointerRelay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSubsystem.h"
#include "platform/ui/UiTestDriver.h"
#include "platform/ui/UiTheme.h"
#include "platform/render/ColorParsing.h"
#include "support/ContentFolder.h"

namespace fs = std::filesystem;

namespace {
/// Game logic a menu calls: records its operations. Operations belong to the type, so a prototype
/// answers too and a binding left pointing at it would show.
class MenuLogic : public Component {
 public:
  std::vector<std::string> calls;
  // Writes the number, a blank and the text, so int 3 with string gem becomes "Buy 3 gem". A
  // binding that gives no string leaves the blank at the end.
  void Buy(const OperationArg& a) { calls.push_back("Buy " + std::to_string(a.intValue) + " " + a.stringValue); }
  void Blink(const OperationArg& a) { calls.push_back("Blink " + std::to_string(a.intValue)); }
  void Volume(const OperationArg& a) { calls.push_back("Volume " + std::to_string(a.intValue)); }
  // Ties the names that bindings and clip events use in JSON to the methods. A name left out here
  // would not be found when a template refers to it.
  static void Describe(Fields<MenuLogic>& f) {
    f.Bind("Buy", &MenuLogic::Buy);
    f.Bind("Blink", &MenuLogic::Blink);
    f.Bind("Volume", &MenuLogic::Volume);
  }
};
}  // namespace

// Makes the type known to the loader as MenuLogic; without it the "type" entries in the JSON below
// could not be created.
REGISTER_COMPONENT(MenuLogic, "MenuLogic");

namespace {
// A reference such as Menu/Logic:MenuLogic is a path from the root's name plus a component type.
// Logic carries two components, so its target names the type; Counter has one, so its target can
// do without. The slider's binding gives no int, as the value it passes on is its own.
constexpr const char* kMenu = R"({
  "name": "Menu", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas", "sortingOrder": 3},
                 {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 1}],
  "children": [
    {"name": "Logic", "components": [
      {"type": "MenuLogic"},
      {"type": "Animator", "controller": "blink", "updateMode": "UnscaledTime", "speed": 2}]},
    {"name": "Counter", "components": [{"type": "MenuLogic"}]},
    {"name": "Title",
     "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                   "sizeDelta": [0, 80], "anchoredPosition": [0, -10]},
     "components": [{"type": "Text", "text": "Shop", "fontSize": 32, "alignment": "MiddleCenter",
                     "color": "#ffcc00", "horizontalOverflow": "Overflow", "raycastTarget": false}]},
    {"name": "Buy", "transform": {"type": "RectTransform", "sizeDelta": [200, 60], "anchoredPosition": [0, -100]},
     "components": [
       {"type": "UiImage", "sprite": "button", "preserveAspect": true},
       {"type": "Button", "targetGraphic": "Menu/Buy", "colors": {"pressedColor": "#808080"},
        "onClick": [{"target": "Menu/Logic:MenuLogic", "operation": "Buy", "int": 3, "string": "gem"}]}]},
    {"name": "Volume", "transform": {"type": "RectTransform", "sizeDelta": [300, 20], "anchoredPosition": [0, 100]},
     "components": [{"type": "UiImage", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25},
                    {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4.4,
                     "fillRect": "Menu/Volume/Fill",
                     "onValueChanged": [{"target": "Menu/Counter", "operation": "Volume"}]}],
     "children": [{"name": "Fill", "transform": {"type": "RectTransform"}, "components": [{"type": "UiImage"}]}]}
  ]
})";

// One second of clip at speed 2: the event at 0.5 s comes after a quarter of a second.
constexpr const char* kBlink = R"({
  "clips": {"blink": {"length": 1, "loop": false, "events": [{"time": 0.5, "function": "Blink", "int": 7}]}},
  "states": [{"name": "Blink", "clip": "blink"}],
  "defaultState": "Blink"
})";

// Sets up what the tests share before a body runs: subsystems, screen size and the three files
// that the menu needs. Load is left to the test, which may have more files to write first.
class UiContentTest : public ContentFolderTest {
 protected:
  // The driver is built from ui, so ui has to stay declared before it: members are initialised in
  // declaration order.
  UiContentTest() : ui(runtime->AddSubsystem<UiSubsystem>()), driver(ui) {
    runtime->AddSubsystem<AnimationSubsystem>();
    Screen::SetSize(1280, 720);
    Write("templates/menu.json", kMenu);
    Write("animators/blink.json", kBlink);
    Write("sprites/button.json", R"({"shape": "rect", "size": [20, 10], "color": "#00ff00"})");
  }
  static RectTransform& RT(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

  UiSubsystem& ui;
  UiTestDriver driver;
};
}  // namespace

TEST_F(UiContentTest, MenuTemplateLoadsWithItsFields) {
  GameObject* proto = Load().Template("menu");
  GameObject* menu = Instantiate(*proto);
  Step();

  EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder, 3);
  GameObject& title = driver.Find("Menu(Clone)/Title");
  const Rect titleRect = RT(title).screenRect();
  EXPECT_EQ(titleRect, Rect(0, 720 - 10 - 80, 1280, 80));  // stretched along the top edge, 10 below it
  const Text& text = *title.GetComponent<Text>();
  EXPECT_EQ(text.text, "Shop");
  EXPECT_EQ(text.fontSize, 32);
  EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(text.horizontalOverflow, Text::HorizontalWrap::Overflow);
  EXPECT_FALSE(text.raycastTarget);
  // The colour is #ffcc00 and cc is 204, so green is 204 / 255 = 0.8.
  EXPECT_NEAR(text.color.g, 0.8f, 1e-6f);
  EXPECT_EQ(driver.TextOf("Menu(Clone)/Title"), "Shop");

  const UiImage& image = driver.Get<UiImage>("Menu(Clone)/Buy");
  ASSERT_TRUE(image.sprite);
  EXPECT_EQ(image.sprite, proto->transform().Find("Buy")->gameObject().GetComponent<UiImage>()->sprite);  // one asset
  EXPECT_EQ(image.sprite->width, 20);
  EXPECT_EQ(image.sprite->height, 10);
  const std::uint8_t* px = image.sprite->At(10, 5);
  EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_TRUE(image.preserveAspect);
  // The screen centre is (640, 360). Moved down by 100 the button's centre is (640, 260), and half
  // of 200 x 60 taken off gives the corner (540, 230).
  EXPECT_EQ(RT(driver.Find("Menu(Clone)/Buy")).screenRect(), Rect(540, 230, 200, 60));

  const Button& button = driver.Get<Button>("Menu(Clone)/Buy");
  EXPECT_EQ(button.targetGraphic.Get(), &image);  // the copy's own graphic
  EXPECT_NEAR(button.colors.pressedColor.r, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(button.colors.normalColor, Color::white());  // fields left out keep their defaults

  // Read without notifying; whole numbers round the value.
  const Slider& slider = driver.Get<Slider>("Menu(Clone)/Volume");
  EXPECT_EQ(slider.value(), 4.0f);
  EXPECT_EQ(slider.maxValue(), 10.0f);
  // The slider sets the fill's right anchor to its share of the range: 4 / 10 = 0.4. The unrounded
  // 4.4 would give 0.44.
  EXPECT_EQ(RT(driver.Find("Menu(Clone)/Volume/Fill")).anchorMax().x, 0.4f);
  const UiImage& track = driver.Get<UiImage>("Menu(Clone)/Volume");
  EXPECT_EQ(track.type, UiImage::Type::Filled);
  EXPECT_EQ(track.fillMethod, UiImage::FillMethod::Horizontal);
  EXPECT_EQ(track.fillAmount(), 0.25f);
  EXPECT_TRUE(menu->transform().Find("Counter")->gameObject().GetComponent<MenuLogic>()->calls.empty());  // no notice on load
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(UiContentTest, CopiesCallIntoThemselvesAndAnimateThemselves) {
  GameObject* proto = Load().Template("menu");
  GameObject* first = Instantiate(*proto);
  GameObject* second = Instantiate(*proto);
  // Both copies start out with the same name, so one is renamed to give the driver a path that
  // leads to just one of them.
  second->name = "Second";
  // Fetches the log of a given tree, the prototype included, so that calls landing in the wrong
  // tree are noticed.
  const auto logicOf = [](GameObject* root, const char* child = "Logic") {
    return root->transform().Find(child)->gameObject().GetComponent<MenuLogic>();
  };
  Step();

  driver.Click("Second/Buy");
  EXPECT_EQ(logicOf(second)->calls, std::vector<std::string>{"Buy 3 gem"});
  EXPECT_TRUE(logicOf(first)->calls.empty());
  EXPECT_TRUE(logicOf(proto)->calls.empty());

  driver.Click("Second/Volume");  // the middle of the track: 5
  // The range is 0 to 10 and the click lands halfway. This is also a change from the loaded 4,
  // without which no notice would go out.
  EXPECT_EQ(logicOf(second, "Counter")->calls, std::vector<std::string>{"Volume 5"});
  EXPECT_TRUE(logicOf(first, "Counter")->calls.empty());
  EXPECT_TRUE(logicOf(proto, "Counter")->calls.empty());

  // The animator runs on unscaled time at double speed: paused, the event still comes at 0.25 s.
  const Animator& animator = *first->transform().Find("Logic")->gameObject().GetComponent<Animator>();
  EXPECT_EQ(animator.updateMode, Animator::UpdateMode::UnscaledTime);
  EXPECT_EQ(animator.speed, 2.0f);
  Time::SetTimeScale(0);
  // At speed 2 the 0.22 s put the clip at 0.44 s, just short of the event at 0.5 s; the three
  // steps after it bring 0.28 s and so 0.56 s.
  Step(10, 0.02f);  // 0.22 s, counting the frame above
  EXPECT_TRUE(logicOf(first)->calls.empty());
  Step(3, 0.02f);
  EXPECT_EQ(logicOf(first)->calls, std::vector<std::string>{"Blink 7"});
  EXPECT_EQ(logicOf(second)->calls.back(), "Blink 7");
  EXPECT_TRUE(logicOf(proto)->calls.empty());
  Time::SetTimeScale(1);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(UiContentTest, SceneInstancesOverrideFieldsAndRemapBindings) {
  // The keys under "set" are child and component. The new root name Shop takes the place of Menu,
  // so the override's target starts with Shop. Hero's two skins have pictures 20 and 2 pixels
  // wide, which lets the width tell them apart later.
  Write("scenes/one.json", R"({"objects": [
    {"template": "menu", "name": "Shop", "set": {"Title:Text": {"text": "Forge"},
                                                 "Buy:Button": {"onClick": [{"target": "Shop/Logic:MenuLogic",
                                                                              "operation": "Buy", "int": 9}]}}},
    {"name": "Hero", "components": [
      {"type": "SkeletonAnimation", "skin": "red", "animation": "idle", "loop": false, "color": "#808080",
       "skins": [{"name": "blue", "sprite": "button"}, {"name": "red", "sprite": {"shape": "rect", "size": [2, 2]}, "tint": "#ff0000"}]}]}
  ]})");
  // Load comes after the scene file is written, and the scene request is carried out in the frame
  // stepped next.
  Load();
  runtime->RequestSceneLoad("one");
  Step();
  EXPECT_EQ(driver.TextOf("Shop/Title"), "Forge");
  driver.Click("Shop/Buy");
  // One entry means the overriding onClick list replaced the template's; had it been added, "Buy 3
  // gem" would be there too.
  EXPECT_EQ(driver.Find("Shop/Logic").GetComponent<MenuLogic>()->calls, std::vector<std::string>{"Buy 9 "});

  GameObject* hero = Instantiate(driver.Find("Hero"));  // copying a live object keeps its skin and animation
  for (GameObject* go : {&driver.Find("Hero"), hero}) {
    const SkeletonAnimation& skeleton = *go->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(skeleton.skinName(), "red");
    EXPECT_EQ(skeleton.animationName(), "idle");
    EXPECT_FALSE(skeleton.animationLoops());
    ASSERT_TRUE(skeleton.drawnSprite().sprite);
    EXPECT_EQ(skeleton.drawnSprite().sprite->width, 2);
    // The skin's tint is multiplied by the component's colour: red is 1 x 128 / 255, and green is
    // 0 x 128 / 255 = 0.
    EXPECT_NEAR(skeleton.drawnSprite().tint.r, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(skeleton.drawnSprite().tint.g, 0.0f);
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(UiContentTest, FaultsNameTheFileAndTheField) {
  // Well-formed JSON whose content causes the trouble: here a state names a clip that is not
  // there, below a colour is not a colour, and then an event needs a receiver.
  Write("animators/broken.json", R"({"states": [{"name": "A", "clip": "nowhere"}]})");
  Write("sprites/smudge.json", R"({"shape": "rect", "size": [4, 4], "color": "reddish"})");
  Write("animators/blinking.json", R"({"clips": {"blink": {"length": 1, "events": [{"time": 0.5, "function": "Blink"}]}},
    "states": [{"name": "Blink", "clip": "blink"}]})");
  struct Case {
    std::string name;
    std::string components;  // of an object "Bad" next to an object "Logic" with two components
    std::vector<std::string> fragments;
  };
  // Some cases differ by a detail. Nobody is a type that is not registered, whereas Slider exists
  // but is not on Logic. Operation names are case-sensitive, so buy does not find Buy. The clip
  // event fails although Logic has a MenuLogic, because the receiver is looked for on the
  // animator's own object, Bad.
  const std::vector<Case> cases = {
      {"alignment", R"({"type": "Text", "alignment": "Middle"})", {"Text.alignment", "'Middle' is not one of the value names"}},
      {"updateMode", R"({"type": "Animator", "updateMode": "Fast"})", {"Animator.updateMode"}},
      {"controller", R"({"type": "Animator", "controller": "broken"})",
       {"Animator.controller", "animators/broken.json", "states[0].clip"}},
      {"sprite", R"({"type": "UiImage", "sprite": "missing"})", {"UiImage.sprite", "sprites/missing.json"}},
      {"spriteColour", R"({"type": "UiImage", "sprite": "smudge"})", {"UiImage.sprite", "sprites/smudge.json", "color"}},
      {"noObject", R"({"type": "Button", "onClick": [{"target": "Root/Nope:MenuLogic", "operation": "Buy"}]})",
       {"Button.onClick[0].target", "Root/Nope"}},
      {"unknownType", R"({"type": "Button", "onClick": [{"target": "Root/Logic:Nobody", "operation": "Buy"}]})",
       {"Button.onClick[0].target", "unknown component type 'Nobody'"}},
      {"missingType", R"({"type": "Button", "onClick": [{"target": "Root/Logic:Slider", "operation": "Buy"}]})",
       {"Button.onClick[0].target", "has no Slider"}},
      {"ambiguous", R"({"type": "PointerRelay", "onClick": [{"target": "Root/Logic", "operation": "Buy"}]})",
       {"PointerRelay.onClick[0].target", "several components (MenuLogic, Animator)"}},
      {"misspelt", R"({"type": "Button", "onClick": [{"target": "Root/Logic:MenuLogic", "operaton": "Buy"}]})",
       {"Button.onClick[0].operaton", "unknown field"}},
      {"unknownOperation", R"({"type": "Button", "onClick": [{"target": "Root/Logic:MenuLogic", "operation": "Bye"}]})",
       {"Button.onClick[0].operation", "'Root/Logic' (MenuLogic) has no operation 'Bye'"}},
      {"relayOperation",
       R"({"type": "PointerRelay", "onPointerDown": [{"target": "Root/Logic:MenuLogic", "operation": "buy"}]})",
       {"PointerRelay.onPointerDown[0].operation", "has no operation 'buy'"}},
      {"noOperation", R"({"type": "Slider", "onValueChanged": [{"target": "Root/Logic:MenuLogic"}]})",
       {"Slider.onValueChanged[0].operation", "no operation named"}},
      {"clipEvent", R"({"type": "Animator", "controller": "blinking"})",
       {"Animator.controller", "the event 'Blink' of clip 'blink' has no receiver on 'Bad'"}},
      {"colours", R"({"type": "Button", "colors": {"pressed": "#000000"}})", {"Button.colors.pressed", "unknown field"}},
      {"skin", R"({"type": "SkeletonAnimation", "skin": "green", "skins": [{"name": "blue"}]})",
       {"SkeletonAnimation.skin", "no skin 'green'"}},
      {"padding", R"({"type": "VerticalLayoutGroup", "padding": {"left": "wide"}})",
       {"VerticalLayoutGroup.padding.left", "expected a number"}},
      {"fit", R"({"type": "ContentSizeFitter", "verticalFit": "Tight"})", {"ContentSizeFitter.verticalFit"}},
  };
  for (const Case& c : cases) {
    // Each case gets a template named after it, so the file name in the error cannot be a leftover
    // from the case before. Logic's two components are what makes a target without a type
    // ambiguous.
    Write("templates/" + c.name + ".json", R"({"name": "Root", "children": [
      {"name": "Logic", "components": [{"type": "MenuLogic"}, {"type": "Animator"}]},
      {"name": "Bad", "transform": {"type": "RectTransform"}, "components": [)" + c.components + "]}]}");
    const std::string error = TemplateError(c.name);
    // The template's name is required even where the mistake is in a file it refers to, such as
    // broken.json; that file's name is then among the fragments.
    EXPECT_NE(error.find("templates/" + c.name + ".json"), std::string::npos) << c.name << ": " << error;
    for (const std::string& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << c.name << ": " << error;
  }
  // A transform is not a component, so it does not fit the table above: one number is given where
  // the anchor takes two.
  Write("templates/anchors.json", R"({"name": "Root", "transform": {"type": "RectTransform", "anchorMin": [0]}})");
  const std::string error = TemplateError("anchors");
  EXPECT_NE(error.find("templates/anchors.json"), std::string::npos) << error;
  EXPECT_NE(error.find("transform.anchorMin"), std::string::npos) << error;
}

TEST_F(UiContentTest, ThemeStylesPanelsButtonsTextsAndIconsByRole) {
  // The button refers to the sprite file from the constructor while the coin's sprite is written
  // in place, so both ways are covered.
  Write("themes/plain.json", R"({"panelColor": "#102030", "button": "button", "titleColor": "#ffff00",
    "buttonColors": {"pressedColor": "#ff0000"}, "fontSizes": {"title": 60, "small": 18},
    "icons": [{"name": "coin", "sprite": {"shape": "circle", "size": [8, 8], "color": "#ffcc00"}, "color": "#ffffff"}]})");
  Write("templates/popup.json", R"({"name": "Popup", "transform": {"type": "RectTransform"}, "components": [
      {"type": "UiImage"}, {"type": "ThemeStyle", "theme": "plain", "role": "Panel"}], "children": [
    {"name": "Title", "transform": {"type": "RectTransform"},
     "components": [{"type": "Text"}, {"type": "ThemeStyle", "theme": "plain", "role": "Title"}]},
    {"name": "Note", "transform": {"type": "RectTransform"},
     "components": [{"type": "Text"}, {"type": "ThemeStyle", "theme": "plain", "role": "Small"}]},
    {"name": "Ok", "transform": {"type": "RectTransform"},
     "components": [{"type": "UiImage"}, {"type": "Button"}, {"type": "ThemeStyle", "theme": "plain", "role": "Button"}]},
    {"name": "Coin", "transform": {"type": "RectTransform"},
     "components": [{"type": "UiImage"}, {"type": "ThemeStyle", "theme": "plain", "role": "Icon", "icon": "coin"}]},
    {"name": "Gem", "transform": {"type": "RectTransform"},
     "components": [{"type": "UiImage"}, {"type": "ThemeStyle", "theme": "plain", "role": "Icon", "icon": "gem"}]}]})");
  GameObject* popup = Instantiate(*Load().Template("popup"));
  auto part = [&](const char* path) { return &popup->transform().Find(path)->gameObject(); };
  // No frame is stepped before this, so the styles have to be in place as soon as the copy exists.
  EXPECT_EQ(popup->GetComponent<UiImage>()->color, ParseColor("#102030"));
  EXPECT_EQ(part("Title")->GetComponent<Text>()->fontSize, 60);
  EXPECT_EQ(part("Title")->GetComponent<Text>()->color, Color(1, 1, 0, 1));
  EXPECT_EQ(part("Note")->GetComponent<Text>()->fontSize, 18);
  EXPECT_TRUE(part("Ok")->GetComponent<UiImage>()->sprite);
  EXPECT_EQ(part("Ok")->GetComponent<Button>()->colors.pressedColor, Color(1, 0, 0, 1));
  ASSERT_TRUE(part("Coin")->GetComponent<UiImage>()->sprite);
  EXPECT_EQ(part("Coin")->GetComponent<UiImage>()->sprite->width, 8);
  // An unknown icon name is logged and does not stop the popup from loading.
  EXPECT_TRUE(log.Contains("Theme 'plain' has no icon 'gem'"));
}
