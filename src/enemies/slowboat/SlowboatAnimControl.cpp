/*
 * Registers the slowboat's animator wrapper so that content can name it.
 */
#include "enemies/slowboat/SlowboatAnimControl.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(SlowboatAnimControl, "SlowboatAnimControl");
