/*
 * Clears the money-doubling flag whenever the statics are reset.
 */
#include "core/flow/GameData.h"

#include "platform/core/StaticResets.h"

RESET_STATICS(GameData) { GameData::doubleMoneyByRisk = false; }
