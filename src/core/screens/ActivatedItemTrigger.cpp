#include "core/screens/ActivatedItemTrigger.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(ActivatedItemTrigger, "ActivatedItemTrigger");
