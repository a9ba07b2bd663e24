#include "platform/ui/SubmitKey.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSubsystem.h"

REGISTER_COMPONENT(SubmitKey, "SubmitKey");

namespace {
// The frame whose press has clicked a button already: the click may uncover another one (a popup closes)
// that would otherwise take the same press later in the frame.
int usedInFrame = -1;
}  // namespace

RESET_STATICS(SubmitKey) { usedInFrame = -1; }

void SubmitKey::Update() {
  if (!Input::GetKeyDown(KeyCode::Return) && !Input::GetButtonDown(PadButton::A)) return;
  if (usedInFrame == Time::frameCount()) return;
  auto* button = GetComponent<Button>();
  RectTransform* rect = rectTransform();
  auto* ui = Runtime::Current().FindSubsystem<UiSubsystem>();
  if (!button || !rect || !ui || !button->IsInteractable()) return;
  ui->tree().Refresh();
  const Graphic* top = ui->tree().Raycast(rect->screenRect().center());
  if (!top || !top->transform().IsChildOf(transform())) return;
  usedInFrame = Time::frameCount();
  button->Press();
}
