// The shipped hero as a player sees it: legs, body, head and gun in their own colours where the play
// camera shows them, and its shadow on the floor below.
#include "platform/render/RenderWindowFixture.h"

#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentLoader.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/UiSubsystem.h"

namespace {
class HeroLookWindowTest : public RenderWindowTest {
 protected:
  HeroLookWindowTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    runtime->AddSubsystem<UiSubsystem>();
  }

  /// Where a pixel of a part's sprite (from its picture's top-left corner) lies in the world.
  static Vector3 PixelOf(const SpriteRenderer& s, const Camera& cam, float px, float py) {
    Vector3 c[4];  // bottom-left, top-left, top-right, bottom-right
    s.WorldCorners(cam.transform().right(), cam.transform().up(), c);
    const float fx = px / s.sprite->rect.width, fy = 1 - py / s.sprite->rect.height;
    return c[0] + (c[3] - c[0]) * fx + (c[1] - c[0]) * fy;
  }
};
}  // namespace

TEST_F(HeroLookWindowTest, HeroShowsLegsBodyHeadAndGunInTheirColoursAndItsShadow) {
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  ContentLoader content(BRIMVAULT_CONTENT_DIR);
  GameObject* hero = Instantiate(*content.Template("hero"));
  Camera* cam = MakeCamera();
  cam->transform().SetPosition({0, 14, -6});
  cam->transform().SetEulerAngles({66.8f, 0, 0});
  MakeMesh("floor", FloorMesh(30, 30), Plain({0.23f, 0.29f, 0.35f}), {0, 0, 0});
  Step(3);
  const std::optional<Image> frame = render->ReadFrame();
  ASSERT_TRUE(frame);

  auto part = [&](const char* path) { return hero->transform().Find(path)->gameObject().GetComponent<SpriteRenderer>(); };
  struct Point {
    const char* path;
    float px, py;  // in the part's picture
    Rgb color;
  } points[] = {
      {"Legs/Art/Look", 39, 24, {0x2b, 0x3a, 0x67}},       // a trouser leg
      {"Legs/Body/Art/Look", 34, 30, {0xff, 0x7a, 0x1a}},  // the jacket
      {"Legs/Body/Art/Head", 20, 32, {0xf2, 0xc2, 0x9b}},  // the face
      {"Legs/Body/Gun/Art/Look", 42, 11, {0x9a, 0xa3, 0xb8}},  // the barrel
  };
  for (const Point& p : points) {
    const SpriteRenderer* s = part(p.path);
    ASSERT_TRUE(s && s->sprite) << p.path;
    EXPECT_RGB(ColorAt(*frame, *cam, PixelOf(*s, *cam, p.px, p.py)), p.color.r, p.color.g, p.color.b, p.path);
  }
  // The shadow: the floor just below the feet is darker than the floor beside the hero.
  auto sum = [&](Vector3 w) {
    const Rgb c = ColorAt(*frame, *cam, w);
    return c.r + c.g + c.b;
  };
  EXPECT_LT(sum({0, 0, 0.1f}), sum({2.5f, 0, 0.1f}) * 3 / 4);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
