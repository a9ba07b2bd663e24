/*
 * Registers the marker component by name and adds no behaviour.
 */
#include "progression/MoneyManager.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(MoneyManager, "MoneyManager");
