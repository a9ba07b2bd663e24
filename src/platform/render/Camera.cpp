/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the shared list that main() and allCameras() read. Screen
 * conversions pass through viewport space and use pixelRect(), so they follow the camera's part of
 * the picture. Matrices and rectangles are worked out afresh on each call, so changes to the
 * transform or settings count at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace {
// A local static is built on first use, so the list exists however early a camera is enabled.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  auto& list = Enabled();
  // Dead references and any earlier entry for this camera go first, so it is listed once and
  // enabling it again moves it to the end.
  std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
  list.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::main() {
  for (const Ref<Camera>& ref : Enabled()) {
    Camera* c = ref.Get();
    if (c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const Ref<Camera>& ref : Enabled()) {
    Camera* c = ref.Get();
    if (c && c->isActiveAndEnabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  const float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
  const float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
  // The corners are clamped rather than the size, so a rectangle hanging over the edge is cut off,
  // not shifted. On 800 pixels, x = -0.25 with width 0.5 gives x 0 and width 200.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A picture without height counts as square, which keeps the projection finite.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

namespace {
// Degenerate settings (a zero size or view angle, planes on top of each other) would divide by zero.
float SafeSize(float s) { return std::max(std::fabs(s), 1e-4f); }
// The tangent of half the angle is 0 at 0 degrees and grows without bound towards 180, so both
// ends are kept away.
float SafeFov(float f) { return std::clamp(f, 1e-2f, 179.0f); }
// With near 0.3 and far 0.1, the far plane becomes 0.301.
float SafeFar(float nearPlane, float farPlane) { return std::max(farPlane, nearPlane + 1e-3f); }
}  // namespace

Matrix4x4 Camera::projectionMatrix() const {
  const float farPlane = SafeFar(nearClipPlane, farClipPlane);
  if (orthographic) {
    const float size = SafeSize(orthographicSize);
    return Matrix4x4::Orthographic(size * aspect(), size, nearClipPlane, farPlane);
  }
  return Matrix4x4::Perspective(SafeFov(fieldOfView), aspect(), nearClipPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
  float clip[4];
  projectionMatrix().Multiply(c, clip);
  const float w = clip[3] != 0 ? clip[3] : 1e-20f;
  return {(clip[0] / w + 1) * 0.5f, (clip[1] / w + 1) * 0.5f, c.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  const Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToCamera(const Vector3& v) const {
  // Undoes the projection at a known depth. With a 60 degree view at depth 10, half the height is
  // tan(30°) * 10 = 5.77, so the top edge (v.y = 1) lies at y = 5.77. An orthographic view has the
  // same extent at any depth.
  const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
  const float halfHeight = std::tan(SafeFov(fieldOfView) * Mathf::Deg2Rad * 0.5f) * v.z;
  return {nx * halfHeight * aspect(), ny * halfHeight, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform& t = transform();
  // Only rotation and position are applied, which matches worldToCameraMatrix leaving out the
  // scale.
  return t.position() + t.rotation() * ViewportToCamera(v);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(origin, transform().forward());
  // Perspective rays fan out from the camera's position, so the direction runs from there to the
  // near-plane point. It needs a nearClipPlane other than 0, or the two points coincide.
  return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }
