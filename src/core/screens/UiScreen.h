#pragma once
// Base of every animated screen and popup. Showing switches the screen's children on and plays "in";
// hiding plays "out", whose clip ends by calling doneOut, which switches the children off. Screen
// animators run on real time, so screens open and close while the game is paused.
#include "core/screens/ScreenType.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

#include "platform/animation/Animator.h"

class UiScreen : public Component {
 public:
  /// May be absent for a screen that is only ever shown.
  Ref<Animator> anim;
  ScreenType type = ScreenType::None;
  bool isShown = false;

  virtual void Hide();
  virtual void Show();
  virtual void doneOut();
  virtual void instantClose();
  virtual void closePopUpBtnClick();

  /// The five operations are bound by name, for buttons and the "out" clip's end event.
  static void Describe(Fields<UiScreen>& f) {
    f("anim", &UiScreen::anim);
    f("screenType", &UiScreen::type);
    f.Bind("Hide", &UiScreen::Hide);
    f.Bind("Show", &UiScreen::Show);
    f.Bind("doneOut", &UiScreen::doneOut);
    f.Bind("instantClose", &UiScreen::instantClose);
    f.Bind("closePopUpBtnClick", &UiScreen::closePopUpBtnClick);
  }

 protected:
  /// The animator, set to real time; throws MissingReferenceError when the screen has none.
  Animator& RequireAnimator();
};
