#pragma once
// The hero's stat multipliers set by the equipped weapon skin: movement speed, default lives and the
// magnet radius. Loaded once per run of the app; every change is stored.
#include "platform/core/Event.h"

namespace Brimvault {

class Boosters {
 public:
  static constexpr const char* PREF_KEY_SPEED = "BOOST_SPEED";
  static constexpr const char* PREF_KEY_LIFE = "BOOST_LIFE";
  static constexpr const char* PREF_KEY_MAGNET = "BOOST_MAGNET";

  static inline bool isInitialized = false;
  static inline bool debugMode = false;
  /// Raised with the new magnet multiplier.
  static inline Event<float> OnMagnetRangeChanged;

  static float speedBoost() { return speedBoost_; }
  static float lifeBoost() { return lifeBoost_; }
  static float magnetRangeBoost() { return magnetRangeBoost_; }

  /// Loads the stored multipliers the first time; later calls do nothing.
  static void Initialize(bool debugMode);
  static void SetBoostSpeed(float value);
  static void SetBoostLifes(float value);
  static void SetBoostMagnetRange(float value);

 private:
  static void Save();

  static inline float speedBoost_ = 1;
  static inline float lifeBoost_ = 1;
  static inline float magnetRangeBoost_ = 1;
  static inline Event<float> OnLifeBoosterChanged;
  static const bool staticsReset_;
};

}  // namespace Brimvault
