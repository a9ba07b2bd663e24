#include "interface/popups/PopupDefeat.h"

#include <string>
#include <vector>

#include "core/bullets/BulletManager.h"
#include "interface/popups/PopupWinParts.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "progression/Bank.h"
#include "services/SFXManager.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(PopupDefeat_DecreaseValueRoutine, "PopupDefeat_DecreaseValueRoutine");
REGISTER_COMPONENT(PopupDefeat, "PopupDefeat");

using TarrowickGD::Bank;

// ---- a falling figure ----

void PopupDefeat_DecreaseValueRoutine::ShowValue(int value) {
  if (textValue) textValue->text = std::to_string(value);
}

void PopupDefeat_DecreaseValueRoutine::PlayDecreaseAnimation(int start, int end, float duration) {
  args = {start, end, duration};
  StopRoutine("AnimationRoutine");  // one animation at a time on the text
  StartRoutine("AnimationRoutine", AnimationRoutine());
}

void PopupDefeat_DecreaseValueRoutine::Stop() {
  StopRoutine("AnimationRoutine");
  ShowValue(args.endValue);
}

Routine PopupDefeat_DecreaseValueRoutine::AnimationRoutine() {
  ShowValue(args.startValue);
  float t = 0;
  while (t < 1) {
    co_await NextFrame{};
    // A duration of 0 (or less) ends at once, also while the game stands still.
    t = args.duration > 0 ? t + Time::deltaTime() / args.duration : 1;
    ShowValue(Mathf::RoundToInt(Mathf::Lerp(static_cast<float>(args.startValue), static_cast<float>(args.endValue), t)));
  }
  Stop();
}

// ---- the final defeat ----

void PopupDefeat::Show() {
  ShowDefault();
  ShowRunSummary();
}

void PopupDefeat::Hide() {
  StopRoutine("DecreasingBenefitsRoutine");
  PopupWin::Hide();
}

void PopupDefeat::StartDecreasingBenefits() { StartRoutine("DecreasingBenefitsRoutine", DecreasingBenefitsRoutine()); }

Routine PopupDefeat::DecreasingBenefitsRoutine() {
  co_await Seconds{kDecreaseDelay};
  std::vector<Ref<PopupDefeat_DecreaseValueRoutine>> items;
  if (gizmoContainer) {
    for (PopupDefeat_DecreaseValueRoutine* item : gizmoContainer->GetComponentsInChildren<PopupDefeat_DecreaseValueRoutine>()) {
      items.emplace_back(item);
    }
  }
  // The death took half of the run money: the figure falls from what the player had to what is left.
  const int money = Bank::mainCurrencySession;
  if (moneyRoutine) {
    moneyRoutine->PlayDecreaseAnimation(2 * money, Mathf::RoundToInt(2.0f * static_cast<float>(money) * 0.5f), kDecreaseDuration);
  }
  for (const Ref<PopupDefeat_DecreaseValueRoutine>& item : items) {
    co_await Seconds{kItemDelay};
    if (!item) continue;
    const PopupWin_ItemGizmo* gizmo = item->GetComponent<PopupWin_ItemGizmo>();
    const int collected =
        gizmo && BulletManager::instance ? BulletManager::instance->GetAmmoSessionCount(gizmo->currentBulletType) : 0;
    item->PlayDecreaseAnimation(2 * collected, collected, kDecreaseDuration);
  }
}

void PopupDefeat::OnGoHomeBtnClick() {
  SFXManager::PlayContinueGameSFX();
  Hide();
  // What the death left is kept.
  Bank::ConvertSessionCurrencyToPermanent();
  if (BulletManager::instance) BulletManager::instance->SaveSession();
  // A lost floor is not a passed one: no floor count for analytics. The floor progress stays as it was.
  GoHome(false);
}

}  // namespace Brimvault::UI
