/*
 * Hides an object and plays a sound on contact with the player, with a bullet variant that refuses
 * while in flight.
 */
#include "core/bullets/PickUpItem.h"

#include "core/bullets/Bullet.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "services/SFXManager.h"

// Stay, not enter: a bullet that stops while already touching the player is still picked up.
void PickUpItem::OnTriggerStay(Collider& other) {
  if (other.CompareTag("Player")) PickUp();
}

void PickUpItem::PickUp() {
  if (baseGO) baseGO->SetActive(false);
  if (pickUpSFX) SFXManager::PlaySFX(pickUpSFX);
}

void PickUpBullet::Describe(Fields<PickUpBullet>& f) {
  f.Inherit<PickUpItem>();
  f("bullet", &PickUpBullet::bullet);
}

void PickUpBullet::PickUp() {
  if (bullet && !bullet->isShooting) PickUpItem::PickUp();
}

REGISTER_COMPONENT(PickUpItem, "PickUpItem");
REGISTER_COMPONENT(PickUpBullet, "PickUpBullet");
