#pragma once
// The risk flag of the older bank-in flow: when set, the older floor-win popup doubles the run money.

class GameData {
 public:
  static inline bool doubleMoneyByRisk = false;

  static void RememberDoubleMoney() { doubleMoneyByRisk = true; }
  static void ResetDoubleMoney() { doubleMoneyByRisk = false; }
  static void SetupWhenLevelStarted() { doubleMoneyByRisk = false; }
};
