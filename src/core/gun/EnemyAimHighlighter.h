#pragma once
// The aim marker: glides over the enemy the auto-aim chose and goes off during the last chance.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Brimvault::Enemies {

class EnemyAimHighlighter : public Component {
 public:
  float smoothing = 5;
  Ref<Transform> target;

  void Awake() override { myTransform = &transform(); }
  void Update() override;

  /// Follows the point from now on, at its world scale (the marker glides there from where it is).
  void Activate(Transform* point);
  void Deactivate() { gameObject().SetActive(false); }

  static void Describe(Fields<EnemyAimHighlighter>& f) { f("smoothing", &EnemyAimHighlighter::smoothing); }

 private:
  Ref<Transform> myTransform;
};

}  // namespace Brimvault::Enemies
