#pragma once
// The hardware pad: its axes and "A" press of this frame, and whether it is in use. A used pad takes over
// from the on-screen controls, which come back once the pad has been idle for `maxIdleDuration` seconds.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class GamepadInput : public Component {
 public:
  enum class GamepadState { Inactive = 0, Active = 1, Idle = 2 };

  static inline float horizontalAxis = 0;
  static inline float verticalAxis = 0;
  static inline bool shotBtnPress = false;

  float maxIdleDuration = 5;

  void Update() override;

  GamepadState currentState() const { return state; }

  static void Describe(Fields<GamepadInput>& f) { f("maxIdleDuration", &GamepadInput::maxIdleDuration); }

 private:
  void SetActive(bool on);
  Routine IdleState();

  bool isActive = false;
  GamepadState state = GamepadState::Inactive;
};
