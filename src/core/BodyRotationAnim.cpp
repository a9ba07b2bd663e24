/*
 * Registers the component under its name and gives Hit an empty body.
 */
#include "core/BodyRotationAnim.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(BodyRotationAnim, "BodyRotationAnim");

void BodyRotationAnim::Hit() {}
