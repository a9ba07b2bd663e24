/*
 * Runs two screen controllers built on ScreenCtrl. UIHome picks its opening screens by index in
 * the inherited list and finds its popups by screen type, while MainMenuCanvas creates its consent
 * popup from a prefab under its own transform.
 */
#include "interface/UIHome.h"

#include "interface/popups/MenuScreens.h"
#include "interface/popups/SystemPopups.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(UIHome, "UIHome");

void UIHome::SetupScreens() {
  for (const Ref<UiScreen>& s : screens) {
    if (UiScreen* screen = s.Get()) screen->doneOut();
  }
  // An index outside the list or an empty reference gives null, so an index of -1 opens nothing.
  auto at = [this](int i) -> UiScreen* {
    return i >= 0 && i < static_cast<int>(screens.size()) ? screens[static_cast<std::size_t>(i)].Get() : nullptr;
  };
  if (UiScreen* s = at(screenToOpenByDefault)) s->Show();
  if (UiScreen* s = at(popupUpdatesIndex)) s->Show();
}

void UIHome::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  UiScreen& screen = FindScreenOfType(ScreenType::PopupExitDialogue);
  // The cast gives null for a screen of another type, and a dialogue already shown is not shown
  // again.
  if (auto* dialogue = dynamic_cast<ExitDialogue*>(&screen); dialogue && !dialogue->isShown) dialogue->Show();
}

void UIHome::ShowPopupBulletUpgrade() { FindScreenOfType(ScreenType::PopupBulletUpgrade).Show(); }
void UIHome::ShowPopupLevelScheme() { FindScreenOfType(ScreenType::PopupLevelScheme).Show(); }

}  // namespace Brimvault::UI

REGISTER_COMPONENT(MainMenuCanvas, "MainMenuCanvas");

void MainMenuCanvas::Describe(Fields<MainMenuCanvas>& f) {
  f.Inherit<ScreenCtrl>();
  f("gdprPref", &MainMenuCanvas::gdprPref);
}

void MainMenuCanvas::Start() {
  ScreenCtrl::Start();
  if (!gdprPref) return;
  gdpr = Instantiate(*gdprPref, &transform());
  // Claims GDPRScreen's instance and loads the saved consent, both of which the menu's start
  // button reads.
  gdpr->Initialize();
  gdpr->Hide();
}
