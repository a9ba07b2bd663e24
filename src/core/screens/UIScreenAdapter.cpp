/*
 * Replaces the animator triggers with plain activation, so no animator is needed. The other
 * closing calls go through the virtual Hide, so a subclass that overrides it changes them all.
 */
#include "core/screens/UIScreenAdapter.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

namespace Brimvault::UI {

REGISTER_COMPONENT(UIScreenAdapter, "UIScreenAdapter");

void UIScreenAdapter::Show() { ShowDefault(); }

void UIScreenAdapter::ShowDefault() {
  transform().SetLocalPosition(Vector3(0, 0, 0));
  transform().SetAsLastSibling();
  gameObject().SetActive(true);
}

void UIScreenAdapter::Hide() { gameObject().SetActive(false); }
void UIScreenAdapter::doneOut() { Hide(); }
void UIScreenAdapter::instantClose() { Hide(); }
void UIScreenAdapter::closePopUpBtnClick() { Hide(); }

}  // namespace Brimvault::UI
