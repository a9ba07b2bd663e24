// The game's look in a real window: world-space canvases over moving objects, rooms fading their
// brightness, blob shadows on the floor and the scene's light, checked by colour where the camera shows
// each thing.
#include "RenderWindowFixture.h"

#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSubsystem.h"

namespace {
// Adds animation and UI to the window fixture. Tests place objects, call Frame for a picture and
// look up the colour at the pixel where the camera shows a given world point.
class PresentationWindowTest : public RenderWindowTest {
 protected:
  // The UI and the animators come before drawing, as the engine registers them.
  PresentationWindowTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    ui = &runtime->AddSubsystem<UiSubsystem>();
  }

  /// A world canvas of w x h units (100 layout units a unit) under `parent`, `above` it.
  Canvas* WorldCanvas(Transform* parent, Vector3 above, float w, float h) {
    // The size and the scale cancel out: a width of 2 becomes 200 layout units, and the 0.01 scale
    // brings it back to 2 world units. A font size of 70 is thus about 0.7 units. With a null
    // parent, `above` is simply the world position.
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas", parent);
    Canvas* c = go->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::WorldSpace;
    auto& rt = static_cast<RectTransform&>(go->transform());
    rt.SetSizeDelta({w * 100, h * 100});
    rt.SetLocalPosition(above);
    rt.SetLocalScale({0.01f, 0.01f, 0.01f});
    return c;
  }
  // Anchors on the parent's opposite corners with no extra size make the rectangle stretch over
  // the whole parent. The object must have been created with a RectTransform, or the cast is
  // invalid.
  static RectTransform& Filling(GameObject* go) {
    auto& rt = static_cast<RectTransform&>(go->transform());
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    return rt;
  }
  // Steps once before reading, so each call also moves the animations on; the waits in the tests
  // allow for that. If no frame can be read, the test is marked failed and an empty image is
  // returned.
  Image Frame() {
    Step();
    std::optional<Image> f = render->ReadFrame();
    EXPECT_TRUE(f);
    return f ? *f : Image();
  }
  // Sum of the three channels, 0 for black to 765 for white.
  static int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

  UiSubsystem* ui = nullptr;
};
}  // namespace

TEST_F(PresentationWindowTest, WorldCanvasLifeBarStaysAboveItsMovingObjectAndTakesClicksThroughTheCamera) {
  Camera* cam = MakeCamera();
  MakeMesh("floor", FloorMesh(30, 20), Plain({0.4f, 0.4f, 0.4f}), {0, 0, 0});
  GameObject* enemy = GameObject::Create("Enemy");
  // A child of the enemy, so moving the enemy is all it takes to move the bar.
  Canvas* canvas = WorldCanvas(&enemy->transform(), {0, 2, 1}, 2, 0.4f);
  GameObject* bar = GameObject::CreateWith<RectTransform>("Bar", &canvas->transform());
  Filling(bar);
  auto* image = bar->AddComponent<UiImage>();
  image->color = Color(1, 0, 0);

  // Two places in turn, so a bar left behind at the first would be caught at the second.
  for (const Vector3 at : {Vector3(-5, 0, -2), Vector3(4, 0, 3)}) {
    enemy->transform().SetPosition(at);
    const Image f = Frame();
    const Vector3 barCentre = at + Vector3(0, 2, 1);
    EXPECT_RGB(ColorAt(f, *cam, barCentre), 255, 0, 0, "the bar over the enemy at x " << at.x);
    // 0.7 is within the bar's half width of 1.
    EXPECT_RGB(ColorAt(f, *cam, barCentre + Vector3(0.7f, 0, 0)), 255, 0, 0, "its right part");
    EXPECT_RGB(ColorAt(f, *cam, at + Vector3(0, 0, -1.5f)), 102, 102, 102, "floor below the bar");
    // Hit-testing goes through the camera onto the canvas's plane.
    ui->tree().Refresh();
    const Vector3 s = cam->WorldToScreenPoint(barCentre);
    // The ray test takes screen pixels, so the world point is projected first.
    EXPECT_EQ(ui->tree().Raycast({s.x, s.y}), image);
    // One unit up the screen is well past the bar's half height of 0.2.
    const Vector3 off = cam->WorldToScreenPoint(barCentre + Vector3(0, 0, 1));
    EXPECT_EQ(ui->tree().Raycast({off.x, off.y}), nullptr);
  }
  // Turned to lie on the floor instead of facing the camera, it still shows where it is.
  canvas->faceCamera = false;
  canvas->worldRotation = {90, 0, 0};
  // The enemy still stands at (4, 0, 3), which puts the canvas centre at (4, 2, 4).
  EXPECT_RGB(ColorAt(Frame(), *cam, Vector3(4, 2, 4)), 255, 0, 0, "the bar lying flat");
}

TEST_F(PresentationWindowTest, DamageNumberRisesAndFadesOverOneSecond) {
  Camera* cam = MakeCamera();
  MakeMesh("floor", FloorMesh(30, 20), Plain({0.1f, 0.1f, 0.1f}), {0, 0, 0});
  Canvas* canvas = WorldCanvas(nullptr, {0, 1, 0}, 2, 1);
  GameObject* label = GameObject::CreateWith<RectTransform>("Label", &canvas->transform());
  Filling(label);
  auto* text = label->AddComponent<Text>();
  text->text = "88";
  text->fontSize = 70;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(1, 1, 0);
  auto* animator = canvas->gameObject().AddComponent<Animator>();
  // The clip moves the canvas that holds the animator from z 0 to z 2, which is up the screen, and
  // fades its child Label from 1 to 0. Halfway through, z should be 1 and alpha 0.5.
  animator->SetController(AnimatorController::FromJson(std::string_view(R"({
    "clips": {"pop": {"length": 1, "tracks": [
      {"property": "localPosition", "keys": [[0, [0, 1, 0]], [1, [0, 1, 2]]]},
      {"path": "Label", "property": "alpha", "keys": [[0, 1], [1, 0]]}]}},
    "states": [{"name": "Pop", "clip": "pop"}]})"), "damage.json"));

  // Counts strongly yellow pixels in a box of 120 by 60 around the projected point. Counting
  // avoids relying on exactly where the glyph strokes fall.
  auto yellowNear = [&](const Image& f, Vector3 world) {
    const Vector3 s = cam->WorldToScreenPoint(world);
    int count = 0;
    for (int y = static_cast<int>(s.y) - 30; y < s.y + 30; ++y) {
      for (int x = static_cast<int>(s.x) - 60; x < s.x + 60; ++x) {
        const Rgb c = PixelAt(f, x, y);
        count += c.r > 150 && c.g > 150 && c.b < 90;
      }
    }
    return count;
  };
  const Image first = Frame();
  EXPECT_GT(yellowNear(first, {0, 1, 0}), 50) << "the number shows where it starts";
  // The step inside the first Frame has already used a little of the clip, so this lands near its
  // half-second mark.
  StepSeconds(0.48f);
  EXPECT_NEAR(canvas->transform().localPosition().z, 1.0f, 0.05f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.03f);
  const Image half = Frame();
  EXPECT_EQ(yellowNear(half, {0, 1, 0}), 0) << "it has risen up the screen";
  // Runs past the clip's one second; the last key's value holds and alpha stays at exactly 0.
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(text->color.a, 0);
  EXPECT_EQ(yellowNear(Frame(), {0, 1, 2}), 0) << "gone after a second";
}

// The animator sits on the room, while the floor mesh and the sprite are its children. One
// brightness track has to reach both kinds of renderer.
TEST_F(PresentationWindowTest, RoomFadeDimsEveryRendererUnderItInTheClipsTime) {
  Camera* cam = MakeCamera();
  // Black behind the room.
  cam->backgroundColor = Color(0, 0, 0, 1);
  GameObject* room = GameObject::Create("Room");
  MeshRenderer* floor = MakeMesh("floor", FloorMesh(20, 16), Plain({0.8f, 0.8f, 0.8f}), {0, 0, 0});
  floor->transform().SetParent(&room->transform());
  SpriteRenderer* prop = MakeSprite("prop", R"({"shape":"rect","size":[64,64],"color":"#00ff00"})", {3, 0.1f, 3});
  prop->transform().SetParent(&room->transform());
  auto* animator = room->AddComponent<Animator>();
  // Lit holds brightness at 1 until the trigger fires; Out then takes it from 1 to 0 in half a
  // second.
  animator->SetController(AnimatorController::FromJson(std::string_view(R"({
    "clips": {"lit": {"length": 1, "tracks": [{"property": "brightness", "keys": [[0, 1]]}]},
              "out": {"length": 0.5, "tracks": [{"property": "brightness", "keys": [[0, 1], [0.5, 0]]}]}},
    "parameters": [{"name": "out", "type": "trigger"}],
    "states": [{"name": "Lit", "clip": "lit"}, {"name": "Out", "clip": "out"}],
    "transitions": [{"from": "Lit", "to": "Out", "conditions": [{"parameter": "out", "mode": "If"}]}]})"),
                                                       "room.json"));
  EXPECT_RGB(ColorAt(Frame(), *cam, {-3, 0, -3}), 204, 204, 204, "lit floor");
  animator->SetTrigger("out");
  Step();  // takes the transition
  // Together with the step in Frame this comes to about half of the 0.5 second clip, so 204 drops
  // to 102 and 255 to 128.
  StepSeconds(0.24f);
  const Image half = Frame();
  EXPECT_RGB(ColorAt(half, *cam, {-3, 0, -3}), 102, 102, 102, "floor at half brightness");
  EXPECT_RGB(ColorAt(half, *cam, {3, 0.1f, 3}), 0, 128, 0, "prop at half brightness");
  // Past the end of the clip, where brightness stays at its last key, 0.
  StepSeconds(0.3f);
  const Image dark = Frame();
  EXPECT_RGB(ColorAt(dark, *cam, {-3, 0, -3}), 0, 0, 0, "dark floor");
  EXPECT_RGB(ColorAt(dark, *cam, {3, 0.1f, 3}), 0, 0, 0, "dark prop");
}

TEST_F(PresentationWindowTest, BlobShadowDarkensTheFloorUnderItsCasterAndTheLightShadesMeshes) {
  Camera* cam = MakeCamera();
  MakeMesh("floor", FloorMesh(30, 20), Plain({0.6f, 0.6f, 0.6f}), {0, 0, 0});
  GameObject* hero = GameObject::Create("Hero");
  hero->transform().SetPosition({-3, 0.5f, 0});
  hero->AddComponent<BlobShadow>()->radius = 1;
  GameObject* bullet = GameObject::Create("Bullet");
  bullet->transform().SetPosition({3, 3.9f, 0});  // high up: its shadow has almost gone
  bullet->AddComponent<BlobShadow>()->radius = 1;
  // A unit cube centred at y 0.5, so its top face lies at y 1, where the colours are read below.
  MeshRenderer* block = MakeMesh("block", Mesh::CreatePrimitive(PrimitiveType::Cube), Plain({1, 0, 0}, true), {0, 0.5f, 5});

  Image f = Frame();
  // Four units from the hero, outside its shadow's radius of 1, this gives the undimmed floor to
  // compare with.
  const int floor = Brightness(ColorAt(f, *cam, {-3, 0, 4}));
  const int under = Brightness(ColorAt(f, *cam, {-3, 0, 0}));
  EXPECT_LT(under, floor * 2 / 3) << "darker under the hero";
  // Points 0.5 and 0.9 from the centre, both within the radius.
  EXPECT_LT(Brightness(ColorAt(f, *cam, {-3.5f, 0, 0})), Brightness(ColorAt(f, *cam, {-3.9f, 0, 0})))
      << "soft: darkest in the middle";
  // 30 over the summed channels is about 10 levels in each.
  EXPECT_GT(Brightness(ColorAt(f, *cam, {3, 0, 0})), floor - 30) << "the high bullet's shadow is faint";
  // Must be read before the lights below are added, while the default lighting still applies.
  const int defaultTop = ColorAt(f, *cam, {0, 1, 5}).r;

  // A light straight down at full intensity over no ambient: the top face shows its whole colour.
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({90, 0, 0});
  sun->AddComponent<DirectionalLight>()->intensity = 1;
  AmbientLight* ambient = GameObject::Create("Ambient")->AddComponent<AmbientLight>();
  ambient->intensity = 0;
  f = Frame();
  EXPECT_RGB(ColorAt(f, *cam, {0, 1, 5}), 255, 0, 0, "lit from straight above");
  EXPECT_LT(defaultTop, 250) << "the default light is softer";
  sun->transform().SetEulerAngles({-90, 0, 0});  // from below: only the ambient is left
  ambient->intensity = 0.5f;
  // Half of 255, rounded. The sun now shines on the underside and adds nothing to the top face.
  EXPECT_RGB(ColorAt(Frame(), *cam, {0, 1, 5}), 128, 0, 0, "ambient alone");
  (void)block;
}
