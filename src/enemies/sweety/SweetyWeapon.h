#pragma once
// The sweety's gun: turns toward its target on its own, laid into the picture's plane.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class SweetyWeapon : public Component {
 public:
  /// Turned in the picture's plane, toward the hero.
  Ref<Transform> gunRotatePivot;
  /// Pointed at the hero in space.
  Ref<Transform> separateMuzzle;
  Ref<Transform> target;

  void Update() override;

  static void Describe(Fields<SweetyWeapon>& f) {
    f("gunRotatePivot", &SweetyWeapon::gunRotatePivot);
    f("separateMuzzle", &SweetyWeapon::separateMuzzle);
  }
};
