#pragma once
// Base of the bosses and the big book: a life counter that takes plain hits.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Transform.h"

namespace Brimvault::Enemies {

class EnemyNew : public Component {
 public:
  int lifesCount = 1;
  int lifesCurrent = 0;
  Ref<Transform> aimHighlighterPoint;
  Event<EnemyNew*> OnDead;
  Event<EnemyNew*, int> OnHitted;

  bool isAlive() const { return lifesCurrent > 0; }
  bool isDead() const { return lifesCurrent <= 0; }

  void Awake() override { lifesCurrent = lifesCount; }

  virtual void Hit(int damage);
  virtual void Death();
  virtual Transform* GetHighlighterPoint() { return aimHighlighterPoint.Get(); }
  /// The hero entered the boss's radar.
  virtual void Triggered(Transform*) {}

  static void Describe(Fields<EnemyNew>& f) {
    f("lifesCount", &EnemyNew::lifesCount);
    f("aimHighlighterPoint", &EnemyNew::aimHighlighterPoint);
  }
};

}  // namespace Brimvault::Enemies
