#include "core/exits/ExitRoom.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(ExitRoom, "ExitRoom");
