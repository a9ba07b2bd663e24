#pragma once
// Timed rent of character skins. So far `Rent` only records the end of the rent in memory and logs it;
// the stored rent records and the queries are still to come.
#include <map>

#include "platform/content/EnumNames.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progression/SkinTypes.h"

enum class TimePeriodTime { Forever = 0, _12Hours = 1, _3Days = 2 };
ENUM_NAMES(TimePeriodTime, {TimePeriodTime::Forever, "Forever"}, {TimePeriodTime::_12Hours, "_12Hours"},
           {TimePeriodTime::_3Days, "_3Days"});

class SkinRentManager : public Component {
 public:
  static inline SingleInstance<SkinRentManager, InstancePolicy::NewestWins> instance;

  /// Seconds of a period; Forever is 0 (no end).
  static long long Seconds(TimePeriodTime period);

  void Awake() override { instance.Claim(*this); }
  void Rent(CharacterSkinType skin, TimePeriodTime period);

  static void Describe(Fields<SkinRentManager>&) {}

 private:
  std::map<CharacterSkinType, long long> rentEnds_;  // Unix seconds
};
