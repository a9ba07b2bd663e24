#pragma once
// The hero's auto-aim sphere: keeps the enemies whose colliders are inside it and answers the direction to
// the nearest living one in sight, moving the aim marker onto it.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Brimvault::Enemies {
class EnemyAimHighlighter;
}

class AutoAimZone : public Component {
 public:
  /// What blocks the line of sight.
  int wallMask = 0;
  Ref<Brimvault::Enemies::EnemyAimHighlighter> aimHighlighterPref;
  /// The marker made from the template, off until a target is chosen.
  Ref<Brimvault::Enemies::EnemyAimHighlighter> aimHighlighter;
  /// One entry per collider that entered, so an enemy can stand in it more than once.
  std::vector<Ref<Transform>> targetsPool;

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
