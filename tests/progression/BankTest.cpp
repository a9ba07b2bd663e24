// The bank: permanent amounts stored at every change, run amounts in memory until the run is saved.
#include <gtest/gtest.h>

#include "core/GameTest.h"
#include "platform/core/GameObject.h"
#include "platform/services/Prefs.h"
#include "progression/Bank.h"
#include "progression/MonetizationDontDestroy.h"

using TarrowickGD::Bank;

namespace {
class BankTest : public GameTest {
 protected:
  // The root stays inactive until reachMode is set, so the bank already has the flag when
  // activation wakes it.
  Bank& MakeBank(bool reachMode = false) {
    GameObject* root = GameObject::Create("Monetization");
    root->SetActive(false);
    root->AddComponent<TarrowickGD::MonetizationDontDestroy>();
    Bank* bank = root->AddComponent<Bank>();
    bank->reachMode = reachMode;
    root->SetActive(true);
    return *bank;
  }
};
}  // namespace

TEST_F(BankTest, AFreshInstallReadsZeroAndWritesBothKeys) {
  MakeBank();
  EXPECT_EQ(Bank::mainCurrency, 0);
  EXPECT_EQ(Bank::secondaryCurrency, 0);
  EXPECT_TRUE(Prefs::HasKey("MAIN_CURRENCY"));
  EXPECT_TRUE(Prefs::HasKey("SECONDARY_CURRENCY"));
}

// In reach mode the 9000 lives only in memory at first, so the store still holds 12. Adding 1 then
// writes 9000 + 1 = 9001, not 13.
TEST_F(BankTest, ReachModeReadsNineThousandWhateverIsStoredAndStoresItAtTheNextChange) {
  Prefs::SetInt("MAIN_CURRENCY", 12);
  MakeBank(true);
  EXPECT_EQ(Bank::mainCurrency, 9000);
  EXPECT_EQ(Bank::secondaryCurrency, 9000);
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), 12);
  Bank::AddMainCurrency(1);
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), 9001);
}

TEST_F(BankTest, EveryBankLoadsButOnlyTheFirstRegisters) {
  Bank& first = MakeBank();
  // The store changes between the two banks. The first had already read 0, so the 40 below can
  // only come from the second one loading.
  Prefs::SetInt("MAIN_CURRENCY", 40);
  MakeBank();  // its root removes itself; its bank still loads
  EXPECT_EQ(Bank::instance.Get(), &first);
  EXPECT_EQ(Bank::mainCurrency, 40);
}

TEST_F(BankTest, SpendingNeverGoesBelowZeroAndPermanentChangesAreStoredAtOnce) {
  MakeBank();
  Bank::AddMainCurrency(20);
  Bank::AddSecondaryCurrency(20);
  Bank::AddMainCurrencySession(20);
  // Asks for 30 out of 20: the balance stops at 0 instead of reaching -10.
  Bank::SpendMainCurrency(30);
  Bank::SpendSecondaryCurrency(5);
  Bank::SpendMainCurrencySession(30);
  EXPECT_EQ(Bank::mainCurrency, 0);
  // The -1 default tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY", -1), 0);
  EXPECT_EQ(Bank::secondaryCurrency, 15);
  EXPECT_EQ(Prefs::GetInt("SECONDARY_CURRENCY", -1), 15);
  EXPECT_EQ(Bank::mainCurrencySession, 0);
  EXPECT_TRUE(Bank::IsEnoughMainCurrency(0));
  EXPECT_FALSE(Bank::IsEnoughMainCurrency(1));
}

TEST_F(BankTest, ConvertingMovesTheRunIntoTheStoreAndKeepsTheLastCollectedTotal) {
  MakeBank();
  Bank::AddMainCurrency(100);
  Bank::AddMainCurrencySession(30);
  Bank::AddMainCurrencySession(15);
  Bank::AddSecondaryCurrencySession(2);
  // The run holds 30 + 15 - 5 = 40, so the permanent amount becomes 100 + 40 = 140. The saved copy
  // keeps 45, the total at the last pick-up, because spending does not lower it.
  Bank::SpendMainCurrencySession(5);  // a spill after the last pick-up
  Bank::ConvertSessionCurrencyToPermanent();
  EXPECT_EQ(Bank::mainCurrency, 140);
  EXPECT_EQ(Prefs::GetInt("MAIN_CURRENCY"), 140);
  EXPECT_EQ(Prefs::GetInt("SECONDARY_CURRENCY"), 2);
  EXPECT_EQ(Bank::mainCurrencySession, 0);
  EXPECT_EQ(Bank::secondaryCurrencySession, 0);
  EXPECT_EQ(Bank::mainCurrencySessionSaved, 45);

  Bank::ResetSessionCurrency();  // a new run clears the copies too
  EXPECT_EQ(Bank::mainCurrencySessionSaved, 0);
  EXPECT_EQ(Bank::secondaryCurrencySessionSaved, 0);
}

// The two odd amounts round in opposite directions: cutting off the fraction would turn 7.5 into
// 7, and always rounding up would turn 6.5 into 7.
TEST_F(BankTest, HalfConversionRoundsHalvesToEven) {
  MakeBank();
  Bank::AddMainCurrencySession(13);  // 6.5 -> 6
  Bank::AddSecondaryCurrencySession(15);  // 7.5 -> 8
  Bank::ConfertSesstionCurrencyToPermanentHalf();
  EXPECT_EQ(Bank::mainCurrency, 6);
  EXPECT_EQ(Bank::secondaryCurrency, 8);
}

TEST_F(BankTest, SumsPastTheIntRangeStopAtItsEnd) {
  MakeBank();
  Bank::AddMainCurrency(2'000'000'000);
  // The true sum is 4,000,000,000, which does not fit a 32-bit int. The balance must stop at the
  // maximum rather than wrap to a negative number.
  Bank::AddMainCurrency(2'000'000'000);
  EXPECT_EQ(Bank::mainCurrency, 2'147'483'647);
}
