#pragma once
// The angry brain's bullet: its picture is drawn at random from a set and spins by a fixed angle every
// rendered frame, whatever the frame time.
#include <memory>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

class AngryBrainBullet : public EnemyBullet {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  /// Degrees per rendered frame.
  float rotationSpeed = 0;
  std::vector<std::shared_ptr<const Sprite>> sprites;

  Ref<Transform> sprite;
  Vector3 eulers;

  void Awake() override;
  void LateUpdate() override;

  static void Describe(Fields<AngryBrainBullet>& f);
};
