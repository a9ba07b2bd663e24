#pragma once
// Picks the head's sprite from the body's and the legs' facing. Off unless switched on.
#include <memory>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"

class SpriteRenderer;

class HeadTracer : public Component {
 public:
  Ref<Transform> body, pelvis;
  Ref<SpriteRenderer> headSpriteRenderer;
  std::shared_ptr<const Sprite> lookRightSprite, lookLeftSprite;
  bool isActive = false;

  void SetActive(bool state) { isActive = state; }
  void LateUpdate() override;

  static void Describe(Fields<HeadTracer>& f);
};
