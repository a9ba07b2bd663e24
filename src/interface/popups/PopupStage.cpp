/*
 * Writes a made-up run into the level, money and ammunition managers at start, then opens the
 * chosen screen after a delay, so that screen finds its figures in place.
 */
#include "interface/popups/PopupStage.h"

#include "core/bullets/BulletManager.h"
#include "interface/GameplayCanvas.h"
#include "platform/content/TypeRegistry.h"
#include "progression/Bank.h"
#include "progression/LevelConfigMan.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(PopupStage, "PopupStage");

void PopupStage::Start() {
  if (LevelConfigMan* levels = LevelConfigMan::instance.Get()) {
    levels->ChooseSetting(setting, floor == LevelConfigMan::BOSS_FLOOR);
    levels->GetGameLevelCurrent().currentFloor = floor;
    levels->levelFloor = floor;
  }
  // Assigned, not added, so the run starts with exactly this sum.
  TarrowickGD::Bank::mainCurrencySession = runMoney;
  if (BulletManager* bullets = BulletManager::instance.Get()) {
    for (const RunAmmo& a : runAmmo) bullets->AddAmmoSession(a.bulletType, a.count, false);
  }
  Invoke("Open", openAfter, [this] {
    // The canvas is looked up when the delay ends, not at start.
    if (GameplayCanvas::instance) GameplayCanvas::instance->FindScreenOfType(screen).Show();
  });
}

}  // namespace Brimvault::UI
