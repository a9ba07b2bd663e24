/*
 * Makes the component for kind and toughness known to the type registry.
 */
#include "enemies/EnemyLevelConfig.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(EnemyLevelConfig, "EnemyLevelConfig");
