/*
 * Holds the static amounts of two currencies and mirrors the permanent ones into Prefs. A bank's
 * Awake claims the instance slot if it is free and then reads the stored amounts. Permanent
 * changes load first if needed, clamp the result and write both amounts back. Session amounts
 * change in memory only, until a conversion moves them into the permanent ones.
 */
#include "progression/Bank.h"

#include <algorithm>
#include <climits>

#include "core/flow/Loader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "platform/math/Mathf.h"
#include "platform/services/Prefs.h"

REGISTER_COMPONENT(TarrowickGD::Bank, "Bank");

RESET_STATICS(Bank) {
  using TarrowickGD::Bank;
  Bank::mainCurrency = Bank::secondaryCurrency = 0;
  Bank::mainCurrencySession = Bank::secondaryCurrencySession = 0;
  Bank::mainCurrencySessionSaved = Bank::secondaryCurrencySessionSaved = 0;
  // Clearing this flag makes the next permanent change read the store again instead of building on
  // the zeros above.
  Bank::isLoaded = false;
}

namespace TarrowickGD {

namespace {
// Amounts are plain ints; a sum past the range stops at its end instead of wrapping.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
// Overspending empties the amount instead of going negative: 5 minus 8 gives 0. Callers that must
// refuse a purchase have to check the balance first, since nothing here reports the shortfall.
int SpendClamped(int amount, int count) {
  const long long left = static_cast<long long>(amount) - count;
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}
}  // namespace

void Bank::Awake() {
  CreateSingleton();
  Load();
}

void Bank::CreateSingleton() {
  // A later bank neither registers nor goes away.
  if (!instance) instance.Claim(*this);
}

void Bank::AddMainCurrency(int count) {
  // Must come before the addition: Save also calls EnsureLoaded, and a first read happening there
  // would replace the new sum with the stored amount.
  EnsureLoaded();
  mainCurrency = SaturatingAdd(mainCurrency, count);
  Save();
}

void Bank::AddSecondaryCurrency(int count) {
  EnsureLoaded();
  secondaryCurrency = SaturatingAdd(secondaryCurrency, count);
  Save();
}

void Bank::AddMainCurrencySession(int count) {
  mainCurrencySession = SaturatingAdd(mainCurrencySession, count);
  // The saved copy follows additions only. SpendMainCurrencySession leaves it alone, so after a
  // spend it still holds the total from the last addition.
  mainCurrencySessionSaved = mainCurrencySession;
}

void Bank::AddSecondaryCurrencySession(int count) {
  secondaryCurrencySession = SaturatingAdd(secondaryCurrencySession, count);
  secondaryCurrencySessionSaved = secondaryCurrencySession;
}

void Bank::SpendMainCurrency(int count) {
  EnsureLoaded();
  mainCurrency = SpendClamped(mainCurrency, count);
  Save();
}

void Bank::SpendSecondaryCurrency(int count) {
  EnsureLoaded();
  secondaryCurrency = SpendClamped(secondaryCurrency, count);
  Save();
}

void Bank::SpendMainCurrencySession(int count) { mainCurrencySession = SpendClamped(mainCurrencySession, count); }

void Bank::ConvertSessionCurrencyToPermanent() {
  AddMainCurrency(mainCurrencySession);
  AddSecondaryCurrency(secondaryCurrencySession);
  // Zeroed only after both additions have used the amounts; a second call then adds nothing.
  mainCurrencySession = 0;
  secondaryCurrencySession = 0;
  Save();
}

void Bank::ConfertSesstionCurrencyToPermanentHalf() {
  // Each currency is halved and rounded separately: 5 becomes 2.5 and rounds to 2, while 7 becomes
  // 3.5 and rounds to 4.
  AddMainCurrency(Mathf::RoundToInt(static_cast<float>(mainCurrencySession) / 2.0f));
  AddSecondaryCurrency(Mathf::RoundToInt(static_cast<float>(secondaryCurrencySession) / 2.0f));
  mainCurrencySession = 0;
  secondaryCurrencySession = 0;
  Save();
}

void Bank::ResetSessionCurrency() {
  mainCurrencySession = 0;
  secondaryCurrencySession = 0;
  mainCurrencySessionSaved = 0;
  secondaryCurrencySessionSaved = 0;
  Save();
}

void Bank::Save() {
  EnsureLoaded();
  Prefs::SetInt(PREF_KEY_MAIN_CURRENCY, mainCurrency);
  Prefs::SetInt(PREF_KEY_SECONDARY_CURRENCY, secondaryCurrency);
}

void Bank::Load() {
  // Reads unconditionally, unlike EnsureLoaded, so each bank that awakes replaces the amounts in
  // memory with the stored ones.
  ReadStored();
  if (reachMode) EnableReachMode();
}

void Bank::ReadStored() {
  mainCurrency = Loader::LoadInteger(PREF_KEY_MAIN_CURRENCY, 0);
  secondaryCurrency = Loader::LoadInteger(PREF_KEY_SECONDARY_CURRENCY, 0);
  // Set here so that both routes, Load and EnsureLoaded, count as loaded and the warning is not
  // repeated.
  isLoaded = true;
}

void Bank::EnsureLoaded() {
  if (isLoaded) return;
  Log::Warning("The bank was used before any bank loaded: reading the stored amounts first");
  ReadStored();
}

void Bank::EnableReachMode() {
  // Changes memory only, but the next Save stores whatever these amounts have become.
  mainCurrency = 9000;
  secondaryCurrency = 9000;
}

void Bank::CleanCurrencyInfo() {
  Prefs::DeleteKey(PREF_KEY_MAIN_CURRENCY);
  Prefs::DeleteKey(PREF_KEY_SECONDARY_CURRENCY);
  Log::Info("BANK info was cleaned");
}

}  // namespace TarrowickGD
