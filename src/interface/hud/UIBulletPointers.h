#pragma once
// Screen-edge arrows toward the two bullets while they are off screen: each arrow sits where the line
// from the screen centre toward its bullet leaves the bordered area, turned to point away from the centre.
// The bullet manager hands over the bullets whenever it makes them.
#include "core/screens/UIElement.h"
#include "platform/content/Fields.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"

class UIBulletPointers : public UIElement {
 public:
  static inline SingleInstance<UIBulletPointers, InstancePolicy::KeepFirst> instance;
  static inline bool isInitialized = false;

  Ref<UiImage> pointer1, pointer2;
  /// The area, in viewport units, inside which a bullet counts as on screen.
  float leftBorder = 0, rightBorder = 1, bottomBorder = 0, topBorder = 1;
  Ref<Transform> bullet1, bullet2;
  Ref<Camera> cam;
  /// The screen centre in pixels.
  Vector3 centerScreen;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void Setup(Transform* first, Transform* second) {
    bullet1 = first;
    bullet2 = second;
  }

  /// Places one arrow for its bullet (hidden when the bullet is gone, inactive or inside the borders).
  void UpdatePointer(UiImage& pointer, const Transform* bullet);

  static void Describe(Fields<UIBulletPointers>& f) {
    f("pointer1", &UIBulletPointers::pointer1);
    f("pointer2", &UIBulletPointers::pointer2);
    f("leftBorder", &UIBulletPointers::leftBorder);
    f("rightBorder", &UIBulletPointers::rightBorder);
    f("bottomBorder", &UIBulletPointers::bottomBorder);
    f("topBorder", &UIBulletPointers::topBorder);
  }

 private:
  Vector2 onScreenPos;
  float max = 0;
};
