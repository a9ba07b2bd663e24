#pragma once
// Base of the newer popups: they switch their whole object instead of animating. Showing puts the popup
// back at its parent's origin and draws it over its siblings; every way of closing deactivates it. The
// shown flag is left alone.
#include "core/screens/UiScreen.h"

namespace Brimvault::UI {

class UIScreenAdapter : public UiScreen {
 public:
  void Hide() override;
  void Show() override;
  void doneOut() override;
  void instantClose() override;
  void closePopUpBtnClick() override;
  void ShowDefault();

  static void Describe(Fields<UIScreenAdapter>& f) {
    f.Inherit<UiScreen>();
    f.Bind("ShowDefault", &UIScreenAdapter::ShowDefault);
  }
};

}  // namespace Brimvault::UI
