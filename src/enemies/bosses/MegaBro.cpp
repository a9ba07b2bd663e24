/*
 * Registers the boss type under the name MegaBro.
 */
#include "enemies/bosses/MegaBro.h"

#include "platform/content/TypeRegistry.h"

namespace Brimvault::Enemies {

REGISTER_COMPONENT(MegaBro, "MegaBro");

}  // namespace Brimvault::Enemies
