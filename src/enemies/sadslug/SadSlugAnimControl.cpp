/*
 * Registers the slug's animator wrapper so that content can name it.
 */
#include "enemies/sadslug/SadSlugAnimControl.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(SadSlugAnimControl, "SadSlugAnimControl");
