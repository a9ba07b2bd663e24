/*
 * Keeps the player level in the store with no copy in memory, so each call reads the current
 * number.
 */
#include "progression/LevelManager.h"

#include "core/flow/Loader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/Prefs.h"

REGISTER_COMPONENT(Brimvault::LevelManager, "LevelManager");
REGISTER_COMPONENT(PlayerLevel, "PlayerLevel");

int PlayerLevel::Level() { return Loader::LoadInteger(PREF_KEY, 0); }

void PlayerLevel::IncLevel() { Prefs::SetInt(PREF_KEY, Level() + 1); }
