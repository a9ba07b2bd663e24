/*
 * Projects each bullet into viewport space and, when it lies outside the borders, moves its arrow
 * to the edge. The camera and centre are refreshed before either arrow is placed, and bullets may
 * be set or replaced at any time.
 */
#include "interface/hud/UIBulletPointers.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"

REGISTER_COMPONENT(UIBulletPointers, "UIBulletPointers");

RESET_STATICS(UIBulletPointers) { UIBulletPointers::isInitialized = false; }

void UIBulletPointers::Awake() {
  if (!instance.Claim(*this)) return;
  cam = Camera::main();
  if (cam) centerScreen = {cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f, 0};
  isInitialized = true;
}

void UIBulletPointers::OnDestroy() {
  // A copy that lost the claim must not clear the flag set by the holder.
  if (instance.Is(*this)) isInitialized = false;
}

void UIBulletPointers::LateUpdate() {
  // The camera may come after the HUD in its scene, and the window may change size.
  if (!cam) cam = Camera::main();
  if (!cam) return;
  centerScreen = {cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f, 0};
  if (UiImage* p = pointer1.Get()) UpdatePointer(*p, bullet1.Get());
  if (UiImage* p = pointer2.Get()) UpdatePointer(*p, bullet2.Get());
}

void UIBulletPointers::UpdatePointer(UiImage& pointer, const Transform* bullet) {
  GameObject& arrow = pointer.gameObject();
  if (!bullet || !bullet->gameObject().activeInHierarchy()) {
    arrow.SetActive(false);
    return;
  }
  const Vector3 v = cam->WorldToViewportPoint(bullet->position());
  if (v.x >= leftBorder && v.x <= rightBorder && v.y >= bottomBorder && v.y <= topBorder) {
    arrow.SetActive(false);
    return;
  }
  // Moves the origin to the screen centre, with the viewport edges at -1 and 1.
  const Vector2 d{(v.x - 0.5f) * 2, (v.y - 0.5f) * 2};
  max = std::max(std::abs(d.x), std::abs(d.y));
  // Dividing by the larger offset brings the point to the viewport edge along the same direction:
  // v = (2, 0.75) gives d = (3, 0.5), max = 3 and the point (1, 0.583). A rightBorder of 0.95 then
  // pulls x in to 0.95.
  onScreenPos = {d.x / (2 * max) + 0.5f, d.y / (2 * max) + 0.5f};
  onScreenPos.x = std::clamp(onScreenPos.x, leftBorder, rightBorder);
  onScreenPos.y = std::clamp(onScreenPos.y, bottomBorder, topBorder);
  const Vector3 screen = cam->ViewportToScreenPoint({onScreenPos.x, onScreenPos.y, 0});
  Transform& t = arrow.transform();
  t.SetPosition({screen.x, screen.y, 0});
  t.SetRight({screen.x - centerScreen.x, screen.y - centerScreen.y, 0});
  arrow.SetActive(true);
}
