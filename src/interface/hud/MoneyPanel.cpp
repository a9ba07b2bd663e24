/*
 * Keeps a coin text in step with the bank by polling while the panel is enabled.
 */
#include "interface/hud/MoneyPanel.h"

#include <string>

#include "platform/content/TypeRegistry.h"
#include "progression/Bank.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(MoneyPanel, "MoneyPanel");

void MoneyPanel::OnEnable() {
  // Written at once, because the routine waits before its own first refresh.
  SetText();
  StopRoutine("LiveRoutine");
  StartRoutine("LiveRoutine", LiveRoutine());
}

void MoneyPanel::OnDisable() { StopRoutine("LiveRoutine"); }

void MoneyPanel::SetText() {
  using TarrowickGD::Bank;
  // Added as long long, so the sum may pass the int range.
  textCurrencyValue->text = std::to_string(static_cast<long long>(Bank::mainCurrency) + Bank::mainCurrencySession);
}

Routine MoneyPanel::LiveRoutine() {
  while (true) {
    co_await RealSeconds{0.2f};
    SetText();
  }
}

}  // namespace Brimvault::UI
