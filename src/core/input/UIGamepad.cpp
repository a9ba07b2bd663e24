/*
 * Chooses between a fixed and a jumping stick and routes the shot button. Awake resolves the
 * widgets and the stored type, and Start records the stick's scene position. UpdatePosition hands
 * a touch to the Joystick as its new rest position, while SwitchJoysticType returns the stick to
 * the recorded one and saves. A click on the shot button asks InputControl at that moment whether
 * to activate or to fire, independently of the icon shown.
 */
#include "core/input/UIGamepad.h"

#include "core/input/InputControl.h"
#include "core/input/Joystick.h"
#include "core/flow/Loader.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

REGISTER_COMPONENT(UIGamepad, "UIGamepad");

void UIGamepad::Awake() {
  instance.Claim(*this);
  if (joystickTransform) joystick = joystickTransform->GetComponent<Joystick>();
  if (shotBtn) shotBtnImg = shotBtn->GetComponent<UiImage>();
  const std::string stored = Loader::LoadString(PREF_KEY_JOYSTICK_TYPE, EnumToString(m_type));
  if (auto parsed = EnumFromString<JoystickType>(stored)) {
    type_ = *parsed;
  } else {
    // Only Save writes this key, so this is a damaged store: keep the scene's default.
    Log::Warning("Unknown stick type '{}' in the store; using {}", stored, EnumToString(m_type));
    type_ = m_type;
  }
}

void UIGamepad::Start() {
  if (joystickTransform) {
    const Vector3 p = joystickTransform->position();
    defStartPosition = {p.x, p.y};
  }
}

void UIGamepad::OnShotBtnClick() {
  if (!InputControl::instance) return;
  if (InputControl::instance->isActivatingZone()) {
    InputControl::instance->ActivateClick();
  } else {
    InputControl::instance->Shot();
  }
}

Rect UIGamepad::StickZone() {
  return Rect(0, 0, static_cast<float>(Screen::width()) / 3.5f, static_cast<float>(Screen::height()) / 2.2f);
}

bool UIGamepad::InStickZone(Vector2 position) {
  const Rect zone = StickZone();
  // The zone starts at 0,0, so its upper edges decide, and they are exclusive: on a 1400 pixel
  // wide screen x = 399 is inside and x = 400 is not.
  return position.x < zone.xMax() && position.y < zone.yMax();
}

void UIGamepad::UpdatePosition(Vector2 position) {
  if (!InStickZone(position) || type_ != JoystickType::Dynamic || !joystickTransform) return;
  // Undoes DeactivateJoystick. If this enables the Joystick, its routine reads the position a
  // frame later, after the move below.
  joystickTransform->gameObject().SetActive(true);
  UpdateJoysticPosition(position);
}

void UIGamepad::UpdateJoysticPosition(Vector2 position) {
  if (joystickTransform) joystickTransform->SetPosition({position.x, position.y, 0});
  if (joystick) joystick->UpdateStartPosition(position);
}

void UIGamepad::SwitchIconToActivate() {
  if (shotBtnImg) shotBtnImg->sprite = activateSprite;
  if (activateGlowImg) activateGlowImg->gameObject().SetActive(true);
}

void UIGamepad::SwitchIconToShot() {
  if (shotBtnImg) shotBtnImg->sprite = shootSprite;
  if (activateGlowImg) activateGlowImg->gameObject().SetActive(false);
}

void UIGamepad::SwitchJoysticType() {
  type_ = type_ == JoystickType::Static ? JoystickType::Dynamic : JoystickType::Static;
  // Needed when leaving Dynamic, as the last touch may have left the stick elsewhere in the zone.
  UpdateJoysticPosition(defStartPosition);
  Save();
}

void UIGamepad::Save() { Prefs::SetString(PREF_KEY_JOYSTICK_TYPE, EnumToString(type_)); }

// A later touch in the zone brings a dynamic stick back through UpdatePosition, which leaves a
// static one hidden.
void UIGamepad::DeactivateJoystick() {
  if (joystickTransform) joystickTransform->gameObject().SetActive(false);
}

void UIGamepad::Describe(Fields<UIGamepad>& f) {
  f.Bind("OnShotBtnClick", &UIGamepad::OnShotBtnClick);
  f.Bind("SwitchJoysticType", &UIGamepad::SwitchJoysticType);
  f("joystickTransform", &UIGamepad::joystickTransform);
  f("shotBtn", &UIGamepad::shotBtn);
  f("shootSprite", &UIGamepad::shootSprite);
  f("activateSprite", &UIGamepad::activateSprite);
  f("activateGlowImg", &UIGamepad::activateGlowImg);
  f("m_type", &UIGamepad::m_type);
}
