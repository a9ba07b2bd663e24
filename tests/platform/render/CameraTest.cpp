/*
 * Checks the camera's conversions between world, screen and viewport, the rays it casts, its
 * picture size, and how the main camera is chosen. Most tests look straight down, so expected
 * pixels follow from simple arithmetic on x and z. The screen size is shared by everything that
 * reads Screen, so the fixture sets it before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/Headless.h"

namespace {
void ExpectNear(const Vector3& got, const Vector3& want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

class RenderCameraTest : public HeadlessTest {
 protected:
  RenderCameraTest() { Screen::SetSize(1280, 720); }
  // A test may resize the screen, and that size would otherwise carry over to whatever runs next.
  ~RenderCameraTest() override { Screen::SetSize(1280, 720); }

  /// A camera above `position` looking straight down: +x right and +z up on the screen.
  Camera* TopDown(const Vector3& position, bool orthographic) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles({90, 0, 0});
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographic = orthographic;
    return cam;
  }
};
}  // namespace

// Screen z is the distance along the view, not a height: from y 10 a point at y 5 has z 5, and
// from y 20 a point at y 7 has z 13. The orthographic half height is 5 units, so the right edge
// lies 5 * 1.778 = 8.89 units from the centre.
TEST_F(RenderCameraTest, WorldToScreenForPerspectiveAndOrthographicViews) {
  Camera* persp = TopDown({0, 10, 0}, false);
  Camera* ortho = TopDown({3, 20, 4}, true);
  const float aspect = 1280.0f / 720.0f;
  const float halfHeight = 10 * std::tan(30 * Mathf::Deg2Rad);  // 60 degrees of view, 10 units down
  struct Case {
    Camera* cam;
    Vector3 world, screen;
    const char* what;
  } cases[] = {
      {persp, {0, 0, 0}, {640, 360, 10}, "perspective centre"},
      {persp, {0, 0, halfHeight}, {640, 720, 10}, "perspective top edge is +z"},
      {persp, {halfHeight * aspect, 0, 0}, {1280, 360, 10}, "perspective right edge is +x"},
      {persp, {0, 5, 0}, {640, 360, 5}, "nearer point on the axis"},
      {ortho, {3, 0, 4}, {640, 360, 20}, "orthographic centre"},
      {ortho, {3 + 5 * aspect, 0, 4}, {1280, 360, 20}, "orthographic right edge"},
      {ortho, {3, 7, 4 - 5}, {640, 0, 13}, "orthographic bottom edge, height ignored"},
  };
  for (const Case& c : cases) {
    ExpectNear(c.cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
    // The depth kept in z makes the way back possible, for the orthographic view too, where x and
    // y alone cannot tell the height.
    ExpectNear(c.cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f, std::string(c.what) + " (back)");
    const Vector3 vp = c.cam->WorldToViewportPoint(c.world);
    ExpectNear(vp, {c.screen.x / 1280, c.screen.y / 720, c.screen.z}, 1e-4f, std::string(c.what) + " (viewport)");
  }
}

TEST_F(RenderCameraTest, RaysStartOnTheNearPlaneAndHitTheGroundUnderThePoint) {
  Camera* persp = TopDown({0, 10, 0}, false);
  const Vector3 ground(2, 0, -1.5f);
  const Vector3 screen = persp->WorldToScreenPoint(ground);
  Ray ray = persp->ScreenPointToRay(screen);
  EXPECT_NEAR(ray.origin.y, 10 - persp->nearClipPlane, 1e-4f);
  EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
  // The direction's y is negative, so this quotient is the length at which the ray reaches y 0.
  ExpectNear(ray.GetPoint(ray.origin.y / -ray.direction.y), ground, 1e-3f, "perspective ray");

  Camera* ortho = TopDown({3, 20, 4}, true);
  ray = ortho->ScreenPointToRay({0, 0, 0});
  ExpectNear(ray.direction, {0, -1, 0}, 1e-5f, "orthographic rays run along the view");
  // Pixel (0, 0) is the bottom left: x is 3 - 8.89 and z is 4 - 5 = -1.
  ExpectNear(ray.origin, {3 - 5 * 1280.0f / 720.0f, 20 - ortho->nearClipPlane, -1}, 1e-3f, "orthographic corner");
}

TEST_F(RenderCameraTest, PictureSizeFollowsTheScreenOrTheTargetTexture) {
  Camera* cam = TopDown({0, 10, 0}, true);
  Screen::SetSize(800, 600);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {400, 300, 10}, 1e-3f, "resized screen");
  cam->rect = Rect(0.5f, 0, 0.5f, 1);  // right half
  // The right half covers pixels 400 to 800, so its centre is at 600 and the picture is 400 by
  // 600.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {600, 300, 10}, 1e-3f, "viewport rect");
  EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);
  cam->rect = Rect(0, 0, 1, 1);
  // From here the texture's size counts, not the 800 by 600 screen.
  cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {128, 64, 10}, 1e-3f, "target texture");
}

// Among tagged cameras the one enabled earliest wins. Disabling or deactivating takes a camera out
// of the running, and enabling it again puts it at the back.
TEST_F(RenderCameraTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = TopDown({}, false);
  Camera* first = TopDown({}, false);
  Camera* second = TopDown({}, false);
  first->gameObject().tag = "MainCamera";
  second->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);  // enabled again: now after the second
  EXPECT_EQ(Camera::main(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  Destroy(&first->gameObject());
  Step();
  // The first is destroyed, the second is inactive, and the untagged one does not count.
  EXPECT_EQ(Camera::main(), nullptr);

  untagged->depth = 5;
  second->gameObject().SetActive(true);
  second->depth = -1;
  const std::vector<Camera*> all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  // Ordered by ascending depth: -1 comes before 5, although the untagged camera was enabled
  // earlier.
  EXPECT_EQ(all[0], second);
  EXPECT_EQ(all[1], untagged);
}
