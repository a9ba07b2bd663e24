#pragma once
// Turns a projectile's sprite with its flight and settles it flat when the projectile stops. Shared by
// the player's bullets, the enemies' projectiles and the fragments.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class BulletSkinRotator : public Component {
 public:
  bool isWater = false;

  void Awake() override;
  void OnEnable() override;

  /// The projectile whose turn the sprite follows.
  void Initialize(Transform& base) { baseBulletTransform = &base; }
  void DoFlyRotationMagic();
  void Stop();

  static void Describe(Fields<BulletSkinRotator>& f) { f("isWater", &BulletSkinRotator::isWater); }

 private:
  Ref<Transform> myTransform;
  Ref<Transform> baseBulletTransform;
};
