#pragma once
// The hero of a play scene: the least the gun and bullets need of it (instance, corridor events, revival,
// walking by the stick).
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"


class Door;
class HandGun;
class Rigidbody;

class Control : public Component {
 public:
  static inline Ref<Control> instance;
  static inline bool isInitialized = false;
  /// Current lives; outlives scenes.
  static inline int lifes = 0;
  static inline Event<Door*> OnPlayerTunnelEnter;
  static inline Event<Door*> OnPlayerTunnelExit;

  float speed = 1;
  float friction = 0.4f;
  int defLifes = 5;
  Ref<HandGun> gun;

  static bool isAlive() { return lifes > 0; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The movement input of this frame.
  void InputControl(float horizontal, float vertical);
  void RepairLife(int value);
  /// The last chance's hit revives the hero.
  void Rebirth();
  int GetDefaultLifes() const { return defLifes; }

  static void Describe(Fields<Control>& f);

 private:
  Ref<Rigidbody> rb;
};
