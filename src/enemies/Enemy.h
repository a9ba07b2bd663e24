#pragma once
// Base of every regular enemy: what the player's bullets, their abilities and the aim need of it (lives,
// the typed and the plain hit, the marker point, the nearest-enemy queries of the electric bullet).
#include <vector>

#include "core/bullets/BulletType.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"

class Enemy;

/// One collider found by a nearest-enemy query, with its distance from the enemy asked about.
struct EnemyInfo {
  RaycastHit hit;
  float distance = 0;
  /// The enemy among the parents of the hit collider, or nullptr.
  Enemy* GetEnemy() const;
};

class Enemy : public Component {
 public:
  float speed = 1;
  /// Full lives.
  int lifes = 2;
  int curLifes = 0;
  Ref<Transform> aimHighlighterPoint;
  Event<Enemy*> OnDeath;

  bool isDead() const { return curLifes <= 0; }
  bool isAlive() const { return curLifes > 0; }
  /// The layer "Enemy".
  static int mask();

  void Awake() override { curLifes = lifes; }

  /// A bullet of this kind hits the enemy.
  virtual void Hit(int damage, BulletType type);
  /// Lives lost without a kind; a dead enemy loses nothing more.
  void Hit(int damage);
  virtual void Death();
  virtual void ShowLifes() {}
  virtual Transform* GetHighlighterPoint() { return aimHighlighterPoint.Get(); }
  int GetFullLifes() const { return lifes; }
  int GetCurrentLifes() const { return curLifes; }

  /// The enemy of every "Enemy"-layer collider within maxRadius of fromEnemy, once per collider, in cast
  /// order, with the first collider of fromEnemy itself left out. Entries can be null (a collider on the
  /// layer with no enemy above it) or fromEnemy again (a second collider of its own): callers skip both.
  static std::vector<Enemy*> GetNearestEnemies(Enemy& fromEnemy, float maxRadius);
  /// The nearest and the next nearest of the same colliders (none, one or two entries).
  static std::vector<EnemyInfo> GetTwoNearestEnemies(Enemy& fromEnemy, float maxRadius);

  static void Describe(Fields<Enemy>& f) {
    f("speed", &Enemy::speed);
    f("lifes", &Enemy::lifes);
    f("aimHighlighterPoint", &Enemy::aimHighlighterPoint);
  }

 private:
  static std::vector<RaycastHit> GetHitsWithoutMainEnemy(Enemy& enemy, float maxRadius);
};
