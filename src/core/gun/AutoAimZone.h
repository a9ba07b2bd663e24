#pragma once
// The hero's auto-aim sphere: keeps the enemies whose colliders are inside it and answers the direction to
// the nearest living one in sight and in range, moving the aim marker onto it.
//
// An entry lives exactly as long as its collider is inside the sphere: it comes with the enter notice and
// goes with the exit notice, or once the collider is switched off or destroyed (which drop the pair with no
// exit notice). A hit box enters while the enemy's own position is still beyond the radius, so the range
// is tested at each choice and never drops an entry: a target walked up to, or past, is aimed at as soon
// as it is in range.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Brimvault::Enemies {
class EnemyAimHighlighter;
}

class Collider;

class AutoAimZone : public Component {
 public:
  struct Entry {
    Ref<Transform> target;
    Ref<Collider> collider;
  };

  /// What blocks the line of sight.
  int wallMask = 0;
  Ref<Brimvault::Enemies::EnemyAimHighlighter> aimHighlighterPref;
  /// The marker made from the template, off until a target is chosen.
  Ref<Brimvault::Enemies::EnemyAimHighlighter> aimHighlighter;
  /// One entry per collider inside, so an enemy can stand in it more than once.
  std::vector<Entry> targetsPool;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// The chosen target, or none.
  Transform* GetNear();
  /// The unit vector from the sphere's centre to the chosen target; zero without one.
  Vector3 GetNearDirection();

  static void Describe(Fields<AutoAimZone>& f);

 private:
  void ClearPool();
  void SwitchHighlighter(Transform* target, bool on);
  static Transform* TargetOf(Collider& other);
  float radius = 0;
  Ref<Transform> lastFoundedNearestEnemy;
};
