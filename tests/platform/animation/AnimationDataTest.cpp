/*
 * Checks controller data from the JSON text to its effect on a screen. Broken descriptions have to
 * be refused with the file name and the path of the field. A valid one is then attached to an
 * `Animator`, whose trigger starts a clip; stepping frames lets the clip's tracks write scale,
 * alpha and active flags, and its end event calls back into a script that hides the screen. The
 * last test covers `SkeletonAnimation`, which picks skins by name and keeps its own animation
 * clock.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "support/Headless.h"

// Each description carries one fault, and the expected text gives its place as a dotted path with
// zero-based indices, such as `clips.in.events[0].time`. Some messages are cut short, like "is not
// one of", so the list that follows can grow without touching this table.
TEST(AnimatorControllerJson, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"states": [)", "popup.json: malformed JSON"},
      {R"({"states": []})", "popup.json: states: needs at least one state"},
      {R"({"states": [{"name": "A"}], "speed": 2})", "popup.json: speed: unknown field"},
      {R"({"states": [{"name": "A", "spede": 2}]})", "popup.json: states[0].spede: unknown field"},
      {R"({"states": [{"name": "A", "speed": "fast"}]})", "popup.json: states[0].speed: expected a number"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "popup.json: states[1].name: 'A' is declared twice"},
      {R"({"states": [{"name": "A", "clip": "in"}]})", "popup.json: states[0].clip: no clip named 'in'"},
      {R"({"parameters": [{"name": "x", "type": "string"}], "states": [{"name": "A"}]})",
       "popup.json: parameters[0].type: 'string' is not one of trigger, bool, int, float"},
      {R"({"clips": {"in": {"length": 0.5, "events": [{"time": 0.7, "function": "doneIn"}]}}, "states": [{"name": "A"}]})",
       "popup.json: clips.in.events[0].time: 0.7 is outside the clip"},
      {R"({"clips": {"in": {"length": 1, "tracks": [{"property": "colour", "keys": [[0, 1]]}]}}, "states": [{"name": "A"}]})",
       "popup.json: clips.in.tracks[0].property: 'colour' is not one of"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "popup.json: transitions[0].to: no state named 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "AnyState", "to": "A"}]})",
       "popup.json: transitions[0]: needs a condition or an exit time"},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "f", "mode": "Equals", "threshold": 1}]}]})",
       "popup.json: transitions[0].conditions[0].mode: 'Equals' does not apply to the float parameter 'f'"},
      {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "Greater"}]}]})",
       "popup.json: transitions[0].conditions[0].threshold: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // An exception of a type other than `ContentError` is not caught here and fails the test.
    // `ADD_FAILURE` does not end the loop, so one description wrongly accepted still lets the
    // remaining cases run.
    try {
      AnimatorController::FromJson(std::string_view(c.json), "popup.json");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

namespace {
/// A screen on the animated base: "out" ends by calling doneOut, which hides the screen.
class Screen_ : public Component {
 public:
  int doneOut = 0;
  // The bound string is what a clip's "function" is matched against, so it must stay equal to
  // "doneOut" in `kPopup`; the C++ method name plays no part.
  static void Describe(Fields<Screen_>& f) { f.Bind("doneOut", &Screen_::DoneOut); }
  // Counts before hiding, so the test can tell one call from several. It runs as an animation
  // event, which means the object is switched off while its own animator is being updated.
  void DoneOut() {
    ++doneOut;
    gameObject().SetActive(false);
  }
};

// "Hidden" has no clip and comes first, so the popup rests there until a trigger arrives. Tracks
// without a "path" act on the animator's own object; the others name a child by its place in the
// hierarchy, as in "Panel/Glow". The event time "end" stands for the clip's length, 0.2 s here.
constexpr const char* kPopup = R"({
  "parameters": [{"name": "in", "type": "trigger"}, {"name": "out", "type": "trigger"}],
  "clips": {
    "in":  {"length": 0.25, "tracks": [
              {"property": "localScale", "keys": [[0, [0, 0]], [0.25, [1, 1]]]},
              {"property": "canvasGroupAlpha", "keys": [[0, 0], [0.25, 1]]},
              {"path": "Panel/Glow", "property": "alpha", "keys": [[0, 0], [0.25, 0.5]]},
              {"path": "Panel/Badge", "property": "active", "keys": [[0, 0], [0.2, 1]]}]},
    "out": {"length": 0.2, "tracks": [{"property": "canvasGroupAlpha", "keys": [[0, 1], [0.2, 0]]}],
            "events": [{"time": "end", "function": "doneOut"}]}
  },
  "states": [{"name": "Hidden"}, {"name": "In", "clip": "in"}, {"name": "Out", "clip": "out"}],
  "transitions": [
    {"from": "AnyState", "to": "In", "conditions": [{"parameter": "in", "mode": "If"}]},
    {"from": "AnyState", "to": "Out", "conditions": [{"parameter": "out", "mode": "If"}]}
  ]
})";
}  // namespace

REGISTER_COMPONENT(Screen_, "TestAnimatedScreen");


// Adds the animation subsystem before a test creates its first `Animator`, so `Step` has something
// that advances it.
class ScreenAnimationTest : public HeadlessTest {
 protected:
  ScreenAnimationTest() { runtime->AddSubsystem<AnimationSubsystem>(); }
};

TEST_F(ScreenAnimationTest, ClipsTweenTheScreenAndItsEndEventHidesIt) {
  GameObject* screen = GameObject::CreateWith<RectTransform>("Popup");
  auto* group = screen->AddComponent<CanvasGroup>();
  auto* script = screen->AddComponent<Screen_>();
  // The object names and nesting below have to spell the track paths "Panel/Glow" and
  // "Panel/Badge".
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", &screen->transform());
  auto* glow = GameObject::CreateWith<RectTransform>("Glow", &panel->transform())->AddComponent<UiImage>();
  GameObject* badge = GameObject::CreateWith<RectTransform>("Badge", &panel->transform());
  auto* animator = screen->AddComponent<Animator>();
  animator->SetController(AnimatorController::FromJson(std::string_view(kPopup), "popup.json"));
  // With the time scale at 0 an animator on game time would stand still, and the popup would never
  // open.
  animator->updateMode = Animator::UpdateMode::UnscaledTime;
  Time::SetTimeScale(0);  // shown while the game is paused

  animator->SetTrigger("in");
  // 5 frames of 0.025 s make 0.125 s of the 0.25 s clip. The trigger is taken and the clip
  // advanced within the first frame; if entering cost a frame of its own, the scale would be 0.4
  // instead of 0.5.
  Step(5, 0.025f);  // halfway in
  EXPECT_NEAR(screen->transform().localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  // The glow's last key is 0.5, not 1, so half of the way is 0.25.
  EXPECT_NEAR(glow->color.a, 0.25f, 1e-4f);
  // "active" is not blended: at 0.125 s a line between its keys would already stand at 0.625, but
  // the badge stays off until the key at 0.2 s.
  EXPECT_FALSE(badge->activeSelf());
  // 0.375 s in total runs past the end; a clip that does not loop holds its last pose.
  Step(10, 0.025f);
  EXPECT_TRUE(screen->transform().localScale() == Vector3(1, 1, 1));
  EXPECT_TRUE(badge->activeSelf());

  animator->SetTrigger("out");
  // 0.5 s is well beyond the 0.2 s clip, so a repeated end event would show up in the count.
  Step(20, 0.025f);
  EXPECT_EQ(script->doneOut, 1);
  EXPECT_FALSE(screen->activeSelf());
  // Seven frames leave alpha at 0.125. The end pose is still written, although the event of that
  // moment switches the object off.
  EXPECT_NEAR(group->alpha, 0, 1e-4f);
  Time::SetTimeScale(1);
}

TEST_F(ScreenAnimationTest, SkeletonSwitchesSkinsByNameAndKeepsTheCurrentOneOnAnUnknownName) {
  auto* skeleton = GameObject::Create("Boss")->AddComponent<SkeletonAnimation>();
  auto base = std::make_shared<Image>(4, 4);
  auto shaman = std::make_shared<Image>(4, 4);
  // A skin is a name, an image and a tint. The first one listed is current until `SetSkin` picks
  // another.
  skeleton->skins = {{"Base", base, Color::white()}, {"Shaman", shaman, Color(0.5f, 1, 0.5f, 1)}};
  skeleton->color = Color(1, 1, 1, 0.5f);
  EXPECT_EQ(skeleton->skinName(), "Base");
  EXPECT_TRUE(skeleton->SetSkin("Shaman"));
  EXPECT_FALSE(skeleton->SetSkin("Necromancer"));
  EXPECT_EQ(skeleton->skinName(), "Shaman");
  EXPECT_TRUE(log.Contains("no skin 'Necromancer'"));
  const auto drawn = skeleton->drawnSprite();
  EXPECT_EQ(drawn.sprite, shaman);
  // The skin's tint is multiplied channel by channel with the skeleton's colour: red is 0.5 * 1
  // and alpha is 1 * 0.5.
  EXPECT_EQ(drawn.tint, Color(0.5f, 1, 0.5f, 0.5f));

  skeleton->SetAnimation("walk", true);
  skeleton->timeScale = 2;
  Step(10, 0.05f);
  EXPECT_EQ(skeleton->animationName(), "walk");
  // 10 frames of 0.05 s at time scale 2 give 1.0 s of animation time.
  EXPECT_NEAR(skeleton->animationTime(), 1.0f, 1e-4f);
}
