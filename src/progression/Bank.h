#pragma once
// The player's money in two currencies: permanent amounts, stored at every change, and the amounts
// collected during the current run, kept in memory until the run is saved. The amounts are static, so
// every caller reaches the same values whichever bank object it goes through.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace TarrowickGD {

class Bank : public Component {
 public:
  static constexpr const char* PREF_KEY_MAIN_CURRENCY = "MAIN_CURRENCY";
  static constexpr const char* PREF_KEY_SECONDARY_CURRENCY = "SECONDARY_CURRENCY";

  static inline SingleInstance<Bank, InstancePolicy::KeepFirst> instance;
  static inline int mainCurrencySession = 0;
  static inline int mainCurrency = 0;
  static inline int mainCurrencySessionSaved = 0;
  static inline int secondaryCurrencySession = 0;
  static inline int secondaryCurrency = 0;
  static inline int secondaryCurrencySessionSaved = 0;
  /// The permanent amounts have been read from the store since the game started.
  static inline bool isLoaded = false;

  /// Debug switch: both permanent amounts read 9000 after loading.
  bool reachMode = false;

  static bool isInitialized() { return static_cast<bool>(instance); }

  void Awake() override;

  static bool IsEnoughMainCurrency(int count) { return mainCurrency >= count; }
  static bool IsEnoughMainCurrencySession(int count) { return mainCurrencySession >= count; }
  static bool IsEnoughSecondaryCurrency(int count) { return secondaryCurrency >= count; }

  static void AddMainCurrency(int count);
  static void AddSecondaryCurrency(int count);
  static void AddMainCurrencySession(int count);
  static void AddSecondaryCurrencySession(int count);
  static void SpendMainCurrency(int count);
  static void SpendSecondaryCurrency(int count);
  static void SpendMainCurrencySession(int count);

  static void ConvertSessionCurrencyToPermanent();
  /// Converts half of each run amount (halves round to even).
  static void ConfertSesstionCurrencyToPermanentHalf();
  static void ResetSessionCurrency();

  static void Save();
  void Load();
  /// Reads the stored amounts unless a bank has done so already. Every write goes through it, so a change
  /// made before any bank loaded (a scene started without the bank) never stores zeros over the player's
  /// money.
  static void EnsureLoaded();
  static void EnableReachMode();
  static void CleanCurrencyInfo();

  static void Describe(Fields<Bank>& f) { f("reachMode", &Bank::reachMode); }

 private:
  void CreateSingleton();
  static void ReadStored();
};

}  // namespace TarrowickGD
