#pragma once
// The coin counter: permanent money plus the money of the run, refreshed every 0.2 s of real time.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace Brimvault::UI {

class MoneyPanel : public Component {
 public:
  Ref<Text> textCurrencyValue;

  void OnEnable() override;
  void OnDisable() override;
  void SetText();

  static void Describe(Fields<MoneyPanel>& f) { f("textCurrencyValue", &MoneyPanel::textCurrencyValue); }

 private:
  Routine LiveRoutine();
};

}  // namespace Brimvault::UI
