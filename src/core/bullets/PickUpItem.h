#pragma once
// A trigger that hides its object when the hero touches it; on a bullet it hands the bullet back.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Brimvault {
class Bullet;
}

class PickUpItem : public Component {
 public:
  /// What is hidden when picked up.
  Ref<GameObject> baseGO;
  std::shared_ptr<const AudioClip> pickUpSFX;

  void OnTriggerStay(Collider& other) override;
  virtual void PickUp();

  static void Describe(Fields<PickUpItem>& f) {
    f("baseGO", &PickUpItem::baseGO);
    f("pickUpSFX", &PickUpItem::pickUpSFX);
  }
};

class PickUpBullet : public PickUpItem {
 public:
  Ref<Brimvault::Bullet> bullet;

  /// Only a bullet that is not flying.
  void PickUp() override;

  static void Describe(Fields<PickUpBullet>& f);
};
