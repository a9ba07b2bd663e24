/*
 * Marks the dictionary as not built when statics are reset.
 */
#include "services/LocalizationDictionary.h"

#include "platform/core/StaticResets.h"

RESET_STATICS(LocalizationDictionary) { LocalizationDictionary::isInitialized = false; }
