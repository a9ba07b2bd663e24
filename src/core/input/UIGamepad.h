#pragma once
// The on-screen gamepad of the HUD: the stick, and the shot button that turns into an activate button
// inside an interactable zone. A dynamic stick jumps to where a touch begins in the lower-left zone.
#include <memory>
#include <string>

#include "core/screens/UIElement.h"
#include "platform/content/EnumNames.h"
#include "platform/content/Fields.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Image.h"

class Button;
class Joystick;
class RectTransform;
class UiImage;

enum class JoystickType { Static = 0, Dynamic = 1 };
ENUM_NAMES(JoystickType, {JoystickType::Static, "Static"}, {JoystickType::Dynamic, "Dynamic"});

class UIGamepad : public UIElement {
 public:
  static constexpr const char* PREF_KEY_JOYSTICK_TYPE = "JOYSTICK_TYPE";
  /// The newest on-screen gamepad.
  static inline SingleInstance<UIGamepad, InstancePolicy::NewestWins> instance;

  Ref<RectTransform> joystickTransform;
  Ref<Button> shotBtn;
  std::shared_ptr<const Image> shootSprite;
  std::shared_ptr<const Image> activateSprite;
  /// Shown while the shot button activates.
  Ref<UiImage> activateGlowImg;
  /// The scene's default stick type.
  JoystickType m_type = JoystickType::Static;

  JoystickType type() const { return type_; }
  void SetType(JoystickType t) { type_ = t; }

  void Awake() override;
  void Start() override;

  void OnShotBtnClick();
  /// A touch began at this screen position.
  void UpdatePosition(Vector2 position);
  void SwitchIconToActivate();
  void SwitchIconToShot();
  /// Flips between the static and the dynamic stick, puts the stick back and stores the type.
  void SwitchJoysticType();
  /// The text id of the current type's name.
  std::string GetJoysticTypeString() const { return type_ == JoystickType::Dynamic ? "ID_DYNAMIC" : "ID_STATIC"; }
  void Save();
  void SetJoystickType(JoystickType t) { type_ = t; }
  void DeactivateJoystick();

  /// Whether a touch beginning here moves a dynamic stick: inside the stick zone.
  static bool InStickZone(Vector2 position);
  /// The stick zone in screen pixels: the lower-left 1/3.5 of the width and 1/2.2 of the height.
  static Rect StickZone();

  static void Describe(Fields<UIGamepad>& f);

 private:
  void UpdateJoysticPosition(Vector2 position);

  Ref<Joystick> joystick;
  Ref<UiImage> shotBtnImg;
  Vector2 defStartPosition;
  JoystickType type_ = JoystickType::Static;
};
