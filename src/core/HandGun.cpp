/*
 * Registers the gun's aiming component under its content name.
 */
#include "core/HandGun.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(HandGun, "HandGun");

void HandGun::InputControlGun(float, float) {}
