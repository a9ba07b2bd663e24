#pragma once
// The slytherin's animator wrapper: walk, attack, dig and surface, hit, death and rebirth, and the mound
// shown while it is underground.
#include "enemies/MobAnimControl.h"

class Animator;
class Enemy;

class SlytherinAnimController : public MobAnimControl {
 public:
  static constexpr const char* IS_ALIVE_BOOLEAN = "is_alive";

  Ref<Animator> anim;
  Ref<Enemy> baseEnemy;
  /// On while underground: `Disappear` and `Hit` switch it on, `Appear` off.
  Ref<GameObject> undrgrndFX;
  bool isInitialized = false;

  void Awake() override;
  void Start() override { isInitialized = true; }
  /// A corpse in a room the hero comes back to shows dead at once.
  void OnEnable() override;

  void Stop();
  void Walk();
  void Attack();
  void Appear();
  void Disappear();
  void Hit();
  void Death();
  void Rebirth();
  void ResetAllTriggers();

  static void Describe(Fields<SlytherinAnimController>& f);
};
