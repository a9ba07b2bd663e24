#pragma once
// Screen-edge arrows toward the two bullets: the least the bullet manager needs of them.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"

class UIBulletPointers : public Component {
 public:
  static inline SingleInstance<UIBulletPointers, InstancePolicy::KeepFirst> instance;
  static inline bool isInitialized = false;
  Ref<Transform> bullet1, bullet2;

  void Awake() override;
  void OnDestroy() override;
  void Setup(Transform* first, Transform* second) {
    bullet1 = first;
    bullet2 = second;
  }

  static void Describe(Fields<UIBulletPointers>&) {}
};
