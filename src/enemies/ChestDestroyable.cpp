/*
 * Registers the chest, whose whole behaviour is in its header.
 */
#include "enemies/ChestDestroyable.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(ChestDestroyable, "ChestDestroyable");
