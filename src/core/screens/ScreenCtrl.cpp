/*
 * Creates the screens in Awake and sets their first state in Start, calling the virtual steps
 * CreateSingleton, Initialize and SetupScreens in that order. A missing template leaves a null
 * entry, which the later loops skip.
 */
#include "core/screens/ScreenCtrl.h"

#include <stdexcept>

#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

REGISTER_COMPONENT(ScreenCtrl, "ScreenCtrl");

void ScreenCtrl::Awake() {
  CreateSingleton();
  Initialize();
}

void ScreenCtrl::Initialize() {
  // Sized up front so that each screen keeps its template's index: with the second of three
  // templates missing, the list holds first, null, third.
  screens.assign(screensInsts.size(), nullptr);
  for (std::size_t i = 0; i < screensInsts.size(); ++i) {
    const UiScreen* screenTemplate = screensInsts[i].Get();
    if (!screenTemplate) {
      Log::Error("Screen template {} of '{}' is missing", i, gameObject().name);
      continue;
    }
    UiScreen* screen = Instantiate(*screenTemplate, &transform());
    screen->transform().SetLocalPosition(Vector3(0, 0, 0));
    screen->transform().SetLocalRotation(Quaternion::identity());
    screens[i] = screen;
  }
}

void ScreenCtrl::Start() { SetupScreens(); }

void ScreenCtrl::SetupScreens() {
  for (std::size_t i = 0; i < screens.size(); ++i) {
    UiScreen* screen = screens[i].Get();
    if (!screen) continue;
    // Compared as signed numbers, so -1 matches no index and every screen is closed.
    if (static_cast<int>(i) == screenToOpenByDefault) {
      screen->Show();
    } else {
      screen->doneOut();
    }
  }
}

UiScreen& ScreenCtrl::FindScreenOfType(ScreenType type) const {
  for (const Ref<UiScreen>& s : screens) {
    if (UiScreen* screen = s.Get(); screen && screen->type == type) return *screen;
  }
  // Throwing here lets callers use the returned reference without a null check.
  throw std::runtime_error("There is no screen of type (" + EnumToString(type) + ") in the list");
}

void ThrowWrongScreenClass(ScreenType type, const std::type_info& wanted) {
  throw std::runtime_error("The screen of type (" + EnumToString(type) + ") is not a " + DemangledTypeName(wanted));
}
