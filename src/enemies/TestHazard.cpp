/*
 * Passes a fixed damage to the hero's single Control when a collider tagged Player enters, and
 * does nothing while there is no Control.
 */
#include "enemies/TestHazard.h"

#include "core/hero/Control.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(TestHazard, "TestHazard");

void TestHazard::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || !Control::instance) return;
  Control::instance->Hit(damage);
  Log::Info("{} hurt the hero by {}: {} lives left", gameObject().name, damage, Control::lifes);
}
