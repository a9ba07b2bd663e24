#pragma once
// The hero of a play scene: turns the stick into the rigid body's velocity, keeps the lives (a static
// value that outlives scenes), takes hits, starts the death and carries the hero through corridors.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"

class BodyRotationAnim;
class DeathManager;
class Door;
class HandGun;
class PelvisRotationAnim;
class Rigidbody;
class Tunnel;

class Control : public Component {
 public:
  static inline SingleInstance<Control, InstancePolicy::KeepFirst> instance;
  static inline bool isInitialized = false;
  /// Current lives; 0 until something sets them.
  static inline int lifes = 0;
  // Whether the lives were ever set in this run: a level scene started on its own has no earlier scene
  // whose lives it could carry over.
  static inline bool lifesSet = false;
  /// Raised with the door left when a corridor passage begins, and with the door reached when it ends.
  static inline Event<Door*> OnPlayerTunnelEnter;
  static inline Event<Door*> OnPlayerTunnelExit;

  /// Units per second at full stick.
  float speed = 1;
  /// How fast the hero coasts to a stop without input.
  float friction = 0.4f;
  Ref<HandGun> gun;
  /// The point the camera follows.
  Ref<Transform> cameraTarget;
  Ref<PelvisRotationAnim> pelvisRotation;
  Ref<BodyRotationAnim> bodyAnimator;
  std::shared_ptr<const AudioClip> tpTunnelSFX, hitSFX, deathSFX;
  /// Lives before the life multiplier.
  int defLifes = 5;
  /// Hits cost no lives.
  bool godMode = false;
  bool isDebug = false;
  float radiusToDestroyEnemies = 3;

  static bool isAlive() { return lifes > 0; }
  /// The mask of the layer "Player".
  static int layer();
  /// Lives back to the living hero's default.
  static void ResetLifes();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// This frame's movement input, also when zero.
  void InputControl(float horizontal, float vertical);
  void Hit(int damage);
  void RepairLife(int value);
  /// The last chance's hit revives the hero.
  void Rebirth();
  bool MaximumLifes() const { return lifes == GetDefaultLifes(); }
  /// The life multiplier times the base lives, halves to even.
  int GetDefaultLifes() const;
  void ResetLifeProperties() {
    lifes = GetDefaultLifes();
    lifesSet = true;
  }
  /// Carries the hero from `initializatorDoor` through the corridor to the other door's room.
  void MakeMeTunnel(Tunnel& tunnel, Door& initializatorDoor);
  bool IsTunneled() const { return tunneled; }

  static void Describe(Fields<Control>& f);

 private:
  Routine Passage(Ref<Tunnel> tunnel, Ref<Door> door);
  void DestroyEnemiesAround();
  void SetHeroPosition(const Vector3& p);

  Ref<Rigidbody> rb;
  Ref<DeathManager> deathManager;
  bool tunneled = false;
};
