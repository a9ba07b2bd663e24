/*
 * Turns a trigger entry into an event carrying the hero's Control, testing the tag before
 * searching the object and its parents.
 */
#include "dungeon/PlayerContact.h"

#include "core/hero/Control.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(PlayerContact, "PlayerContact");

void PlayerContact::OnTriggerEnter(Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (Control* hero = other.GetComponentInParent<Control>()) playerContactedEvent.Raise(hero);
}
