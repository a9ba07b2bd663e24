/*
 * Keeps the list of enabled canvases, fits screen canvases to the screen and maps screen points
 * onto canvases placed in the world. Enabling adds a canvas to the list and, for a screen root,
 * fits it at once; the fit takes its scale from the topmost canvas and that object's scaler.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"

namespace {
std::vector<Canvas*>& Registry() {
  // Never freed: components may outlive the end of main (a static runtime), and unregister here.
  static auto* canvases = new std::vector<Canvas*>();
  return *canvases;
}
std::uint64_t g_enableCounter = 0;
}  // namespace

// Erasing an absent pointer does nothing, so this is harmless after OnDisable and still leaves no
// dangling entry if that never ran.
Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnEnable() {
  // Counting starts at 1, so 0 marks a canvas that has not been enabled yet.
  enableOrder_ = ++g_enableCounter;
  Registry().push_back(this);
  if (isRootCanvas() && !isWorldSpace()) FitToScreen(Screen::width(), Screen::height());
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Registry(); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

// The walk does not stop at the first canvas found: the last one seen is the topmost, and its mode
// and scaler decide for the whole tree.
float Canvas::scaleFactor() const {
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  if (root->renderMode == RenderMode::WorldSpace) return 1;  // sized by its object's scale
  const auto* scaler = root->gameObject().GetComponent<CanvasScaler>();
  return scaler ? scaler->ComputeScale(Screen::width(), Screen::height()) : 1.0f;
}

void Canvas::FitToScreen(int width, int height) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float s = scaleFactor();
  const Vector3 scale(s, s, 1);
  if (rt->localScale() != scale) rt->SetLocalScale(scale);
  rt->SetPivot({0.5f, 0.5f});
  // Size times scale gives back the screen: at 1600 x 1200 with a factor of 2 the rectangle is 800
  // x 600 units.
  rt->SetSizeDelta({static_cast<float>(width) / s, static_cast<float>(height) / s});
  const Vector3 centre(static_cast<float>(width) / 2, static_cast<float>(height) / 2, 0);
  if (rt->position() != centre) rt->SetPosition(centre);
  if (!(rt->rotation() == Quaternion::identity())) rt->SetRotation(Quaternion::identity());
}

float CanvasScaler::ComputeScale(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms makes doubling and halving cancel out. For a 1600 x 300 screen, an 800 x
  // 600 reference and a match of 0.5, the logs are 1 and -1, so the factor is 1, where a plain
  // average of 2 and 0.5 would give 1.25.
  return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isWorldSpace() const { return renderMode == RenderMode::WorldSpace && isRootCanvas(); }

bool Canvas::WorldPlane(const Camera* camera, Vector3& origin, Vector3& right, Vector3& up) const {
  origin = transform().position();
  if (faceCamera) {
    if (!camera) camera = Camera::main();
    if (!camera) return false;
    right = camera->transform().right();
    up = camera->transform().up();
    return true;
  }
  const Quaternion q = Quaternion::Euler(worldRotation);
  right = q * Vector3::right();
  up = q * Vector3::up();
  return true;
}

// Intersects the camera ray with the canvas plane, then measures the hit along the plane's own
// right and up axes.
bool Canvas::ScreenToPlanePoint(Vector2 screenPoint, Vector2& planePoint) const {
  const Camera* camera = Camera::main();
  Vector3 origin, right, up;
  if (!camera || !WorldPlane(camera, origin, right, up)) return false;
  const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  const Vector3 normal = Vector3::Cross(right, up);
  const float facing = Vector3::Dot(ray.direction, normal);
  // A ray nearly parallel to the plane would make the division below blow up.
  if (std::fabs(facing) < 1e-6f) return false;
  const float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
  // The plane lies behind the start of the ray.
  if (distance < 0) return false;
  const Vector3 d = ray.GetPoint(distance) - origin;
  // The offsets are added to the origin's x and y because the canvas is laid out unturned in the
  // world x-y plane, so the result compares directly with its widgets' world positions.
  planePoint = {origin.x + Vector3::Dot(d, right), origin.y + Vector3::Dot(d, up)};
  return true;
}
