#pragma once
// Base of every regular enemy: what the player's bullets and aim need of it (lives, the typed hit, the
// marker point).
#include "core/bullets/BulletType.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Enemy : public Component {
 public:
  float speed = 1;
  /// Full lives.
  int lifes = 2;
  int curLifes = 0;
  Ref<Transform> aimHighlighterPoint;

  bool isDead() const { return curLifes <= 0; }
  bool isAlive() const { return curLifes > 0; }
  /// The layer "Enemy".
  static int mask();

  void Awake() override { curLifes = lifes; }

  /// A bullet of this kind hits the enemy.
  virtual void Hit(int damage, BulletType type);
  virtual Transform* GetHighlighterPoint() { return aimHighlighterPoint.Get(); }

  static void Describe(Fields<Enemy>& f) {
    f("speed", &Enemy::speed);
    f("lifes", &Enemy::lifes);
    f("aimHighlighterPoint", &Enemy::aimHighlighterPoint);
  }
};
