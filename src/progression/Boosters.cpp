/*
 * Keeps three static multipliers in memory and in Prefs. Initialize reads them once and has to run
 * before the setters, because each setter stores all three values, including those it did not
 * change. Changes to the life and magnet multipliers are also announced through events; speed has
 * none, so its readers have to ask for the current value.
 */
#include "progression/Boosters.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/flow/Loader.h"
#include "core/flow/Logger.h"
#include "platform/core/StaticResets.h"
#include "platform/services/Prefs.h"

namespace Brimvault {

// Registered during static initialisation; the bool exists only to run this call. Clearing
// isInitialized lets Initialize load again after a reset.
const bool Boosters::staticsReset_ = StaticResets::Add([] {
  isInitialized = debugMode = false;
  speedBoost_ = lifeBoost_ = magnetRangeBoost_ = 1;
  OnMagnetRangeChanged.Clear();
  OnLifeBoosterChanged.Clear();
});

void Boosters::Initialize(bool debug) {
  if (isInitialized) return;
  debugMode = debug;
  speedBoost_ = Loader::LoadFloat(PREF_KEY_SPEED, 1);
  lifeBoost_ = Loader::LoadFloat(PREF_KEY_LIFE, 1);
  magnetRangeBoost_ = Loader::LoadFloat(PREF_KEY_MAGNET, 1);
  isInitialized = true;
  Logger::Log(debugMode, fmt::format("Boosters initialized. speedboost = {}, lifeBoost = {}, magnetRangeBoost{}",
                                     speedBoost_, lifeBoost_, magnetRangeBoost_));
}

void Boosters::SetBoostSpeed(float value) {
  speedBoost_ = std::max(value, 0.0f);
  Save();
}

void Boosters::SetBoostLifes(float value) {
  // Negative input is stored as 0, so -0.5 becomes 0; there is no upper limit.
  lifeBoost_ = std::max(value, 0.0f);
  Save();
  OnLifeBoosterChanged.Raise(lifeBoost_);
}

void Boosters::SetBoostMagnetRange(float value) {
  magnetRangeBoost_ = std::max(value, 0.0f);
  // Stored before the event is raised, so listeners run when memory and Prefs already agree.
  Save();
  OnMagnetRangeChanged.Raise(magnetRangeBoost_);
}

void Boosters::Save() {
  Prefs::SetFloat(PREF_KEY_SPEED, speedBoost_);
  Prefs::SetFloat(PREF_KEY_LIFE, lifeBoost_);
  Prefs::SetFloat(PREF_KEY_MAGNET, magnetRangeBoost_);
}

}  // namespace Brimvault
