/*
 * Drives a screen through its children's active state and its animator's triggers. Hide and
 * instantClose only set a trigger; the children and isShown change back in doneOut.
 */
#include "core/screens/UiScreen.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(UiScreen, "UiScreen");

namespace {
void SetChildrenActive(Transform& t, bool active) {
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(active);
}
}  // namespace

Animator& UiScreen::RequireAnimator() {
  Animator& a = *anim;
  a.updateMode = Animator::UpdateMode::UnscaledTime;
  return a;
}

void UiScreen::Show() {
  SetChildrenActive(transform(), true);
  // A screen without an animator still opens, but Hide and instantClose need one.
  if (anim) RequireAnimator().SetTrigger("in");
  isShown = true;
}

void UiScreen::Hide() { RequireAnimator().SetTrigger("out"); }

void UiScreen::doneOut() {
  SetChildrenActive(transform(), false);
  isShown = false;
}

void UiScreen::instantClose() { RequireAnimator().SetTrigger("close"); }

void UiScreen::closePopUpBtnClick() { Hide(); }
