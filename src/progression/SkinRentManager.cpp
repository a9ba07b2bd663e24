/*
 * Turns a rent period into an end time and keeps one per skin in memory.
 */
#include "progression/SkinRentManager.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/services/Clock.h"

REGISTER_COMPONENT(SkinRentManager, "SkinRentManager");

long long SkinRentManager::Seconds(TimePeriodTime period) {
  switch (period) {
    case TimePeriodTime::_12Hours: return 43200;
    case TimePeriodTime::_3Days: return 259200;
    case TimePeriodTime::Forever: break;
  }
  return 0;
}

void SkinRentManager::Rent(CharacterSkinType skin, TimePeriodTime period) {
  // An end of 0 means no end, not an expired rent. Renting again replaces the old end: 12 hours
  // from 1000 gives 44200.
  rentEnds_[skin] = period == TimePeriodTime::Forever ? 0 : Clock::UnixSeconds() + Seconds(period);
  Log::Info("Rented skin {} for {}", EnumToString(skin), EnumToString(period));
}
