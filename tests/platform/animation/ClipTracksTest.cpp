// Clip tracks of every kind the subsystems register: sprites and tints keyed in time, material and UI
// colours, rotations, enabled flags, step and linear keys, and a clip held at a scrubbed pose.
#include <gtest/gtest.h>

#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "support/Headless.h"

namespace {
// Keys sit at 0.09, 0.19 and 0.29 s, just short of the 0.05 s frames that sample them, so rounding
// in the summed frame times cannot decide which key is reached. Tracks without a "path" act on the
// hero itself. "enabled" also names a component, since an object can carry several that can be
// switched. Walk is listed first and plays without a trigger.
constexpr const char* kHero = R"({
  "parameters": [{"name": "shot", "type": "trigger"}],
  "clips": {
    "walk": {"length": 0.4, "loop": true, "tracks": [
      {"property": "sprite", "keys": [[0, "legs-a"], [0.19, "legs-b"]]},
      {"property": "tint", "interpolation": "step", "keys": [[0, "#ffffff"], [0.29, "#ff0000"]]},
      {"path": "Body", "property": "localRotation", "keys": [[0, -10], [0.2, 10], [0.4, -10]]},
      {"path": "Body", "property": "_Color", "keys": [[0, [1, 1, 1, 1]], [0.4, [0, 0, 1, 1]]]},
      {"path": "Body", "property": "enabled", "component": "BoxCollider", "keys": [[0, true], [0.09, false], [0.29, true]]},
      {"path": "Bar", "property": "color", "keys": [[0, "#000000"], [0.4, "#ffffff"]]}]},
    "aim": {"length": 1, "tracks": [{"path": "Body", "property": "localRotation", "keys": [[0, 0], [1, 180]]}]}
  },
  "states": [{"name": "Walk", "clip": "walk"}, {"name": "Aim", "clip": "aim"}]
})";
}  // namespace

// Builds a hero with a body and a bar whose names match the track paths in `kHero`. The two
// sprites are put into `Assets` before the controller that refers to them by name is loaded.
class ClipTracksTest : public HeadlessTest {
 protected:
  ClipTracksTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    for (const char* name : {"legs-a", "legs-b"}) {
      auto s = Sprite::Create(std::make_shared<Image>(2, 2));
      // The test compares `name`, so it is set in addition to the key under which the sprite is
      // stored.
      s->name = name;
      Assets::Put<Sprite>(name, s);
    }
    hero = GameObject::Create("Hero");
    legs = hero->AddComponent<SpriteRenderer>();
    body = GameObject::Create("Body", &hero->transform());
    bodyRenderer = body->AddComponent<SpriteRenderer>();
    collider = body->AddComponent<BoxCollider>();
    bar = GameObject::CreateWith<RectTransform>("Bar", &hero->transform())->AddComponent<UiImage>();
    animator = hero->AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(std::string_view(kHero), "hero.json"));
  }
  // The asset store is reached through static calls and outlives a fixture, so the sprites are
  // dropped to keep them out of the next test.
  ~ClipTracksTest() override { Assets::ClearCaches(); }

  GameObject* hero = nullptr;
  GameObject* body = nullptr;
  SpriteRenderer* legs = nullptr;
  SpriteRenderer* bodyRenderer = nullptr;
  BoxCollider* collider = nullptr;
  UiImage* bar = nullptr;
  Animator* animator = nullptr;
};

// Each row lists the whole pose at one moment. At 0.05 s the yaw is a quarter of the way from -10
// to 10, which is -5, and the colours are an eighth of the way through 0.4 s: red 0.875, grey
// 0.125. The row at 0.45 s expects the same values because the clip has wrapped round to 0.05 s.
TEST_F(ClipTracksTest, KeysOfEveryKindTakeEffectAtTheirTimes) {
  struct At {
    int frames;  // 0.05 s each, from the start of the clip
    const char* sprite;
    bool red;
    float yaw;
    float bodyBlue;  // the material's red fades from 1 to 0 over the clip
    bool colliderOn;
    float barGrey;
  } timeline[] = {
      {1, "legs-a", false, -5, 0.875f, true, 0.125f},   // 0.05 s
      {2, "legs-a", false, 0, 0.75f, false, 0.25f},     // 0.10 s: the collider's key
      {4, "legs-b", false, 10, 0.5f, false, 0.5f},      // 0.20 s: the sprite swaps
      {6, "legs-b", true, 0, 0.25f, true, 0.75f},       // 0.30 s: the tint steps to red
      {9, "legs-a", false, -5, 0.875f, true, 0.125f},   // 0.45 s: the loop has come round
  };
  int done = 0;
  for (const At& at : timeline) {
    SCOPED_TRACE(at.frames);
    // Rows count frames from the start of the clip, so just the difference to the previous row is
    // stepped; the table has to stay in ascending order.
    Step(at.frames - done, 0.05f);
    done = at.frames;
    // Stops the test before the next line reads through an empty sprite pointer.
    ASSERT_TRUE(legs->sprite);
    EXPECT_EQ(legs->sprite->name, at.sprite);
    EXPECT_EQ(legs->color == Color(1, 0, 0, 1), at.red);
    // Goes through `DeltaAngle` because a yaw of -5 may be read back as 355. A plain number in a
    // "localRotation" key turns about the y axis.
    EXPECT_NEAR(Mathf::DeltaAngle(0, body->transform().localEulerAngles().y), at.yaw, 1e-3f);
    EXPECT_NEAR(bodyRenderer->material()->color.r, at.bodyBlue, 1e-4f);
    EXPECT_EQ(collider->enabled(), at.colliderOn);
    EXPECT_NEAR(bar->color.g, at.barGrey, 1e-4f);
  }
  EXPECT_TRUE(bodyRenderer->hasOwnMaterial());  // "_Color" never touches a shared material
}

// At speed 0 a step adds no clip time but still writes the pose. The times go back as well as
// forward, so `Play` has to jump even when Aim is already the current state. For 0.25 the yaw is
// 180 * 0.25 = 45, and 1.0 must hold the last key instead of wrapping to 0.
TEST_F(ClipTracksTest, AClipScrubbedAtSpeedZeroHoldsThePoseOfItsNormalisedTime) {
  animator->speed = 0;
  for (float t : {0.5f, 0.25f, 1.0f}) {
    animator->Play("Aim", -1, t);
    Step(3);
    EXPECT_NEAR(body->transform().localEulerAngles().y, 180 * t, 1e-2f) << t;
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, t, 1e-5f);
  }
}

// Track faults have to surface while loading, including a misspelt component type, and not when
// the clip first plays.
TEST(ClipTrackJson, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* track;
    const char* message;
  } cases[] = {
      {R"({"property": "enabled", "keys": [[0, true]]})", "tracks[0].component: missing"},
      {R"({"property": "enabled", "component": "Colider", "keys": [[0, true]]})", "there is no component type 'Colider'"},
      {R"({"property": "tint", "interpolation": "cubic", "keys": [[0, "#fff"]]})", "'cubic' is not linear or step"},
      {R"({"property": "tint", "keys": [[0, "red"]]})", "tracks[0].keys[0][1]:"},
      {R"({"property": "localRotation", "keys": [[0, [1]]]})", "tracks[0].keys[0][1]: expected [x, y] or [x, y, z]"},
      {R"({"property": "sprite", "keys": [[0, 3]]})", "tracks[0].keys[0][1]: expected a sprite name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    // Wraps the bare track as the first track of clip "a". That fixes the location checked below,
    // `hero.json: clips.a.tracks[0]`, for every case in the table.
    const std::string json =
        std::string(R"({"clips": {"a": {"length": 1, "tracks": [)") + c.track + R"(]}}, "states": [{"name": "A", "clip": "a"}]})";
    try {
      AnimatorController::FromJson(std::string_view(json), "hero.json");
      ADD_FAILURE() << "no error";
    } catch (const AnimationDataError& e) {
      // Two checks: one for the fault itself, the other for the file and the full path leading to
      // it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("hero.json: clips.a.tracks[0]"), std::string::npos) << e.what();
    }
  }
}
