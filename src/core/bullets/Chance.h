#pragma once
// A chance that grows with every miss and falls back to its default on a success, so that a rare effect
// never stays away for long.
namespace TarrowickGD {

class Chance {
 public:
  explicit Chance(float defaultChance) : defaultChance(defaultChance), currentChance(defaultChance) {}

  /// Percent, 0 to 100: the chance after a success.
  float defaultChance;
  /// The chance of the next roll.
  float currentChance;
  /// Misses since the last success.
  int eventTime = 0;

  void Reset() {
    currentChance = defaultChance;
    eventTime = 0;
  }
  /// Rolls a draw in [0, 100]; a draw below the current chance succeeds.
  bool IsEventTriggered();
  /// The same roll with a given draw.
  bool IsEventTriggered(float draw);
};

}  // namespace TarrowickGD
