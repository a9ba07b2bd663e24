#pragma once
// A mine thrown by a dying tank: it slides to a stop, waits for the hero, arms on the hero's touch
// (blinking faster) and explodes after `activateDuration`, hurting the hero and at most one enemy that it
// reaches without a wall in between.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/physics/LayerMaskField.h"

class Animator;
class Control;
class ParticleSystem;
class Rigidbody;

class TankMine : public Component {
 public:
  int damage = 2;
  int damageToEnemies = 100;
  /// Impulse range of the throw.
  float minPower = 0;
  float maxPower = 0;
  /// A mine placed ready on the ground.
  bool playOnAwake = false;
  /// Seconds from arming to the explosion.
  float activateDuration = 1;
  Ref<Animator> anim;
  float explosionRadius = 2;
  /// What the explosion can reach: the hero's layer and the enemies' hit boxes.
  LayerMask playerMask;
  LayerMask wallMask;
  Ref<GameObject> explosionFX;
  std::shared_ptr<const AudioClip> mineSFX;

  // Run-time state.
  Ref<Rigidbody> rb;
  Ref<Transform> myTransform;
  bool isLanded = false;
  bool wasAtivated = false;
  Ref<Control> player;

  /// How much faster the armed mine's animation runs.
  static constexpr float kArmedSpeed = 2.4f;
  /// How long the explosion's effect stays before it is cleared away.
  static constexpr float kBlastLifetime = 2;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  /// Throws the mine along a ground direction of its own axes.
  void Fly(const Vector3& direction);
  void Explode();

  static void Describe(Fields<TankMine>& f);

 private:
  /// Hurts the hero and the first enemy found within reach, each only when no wall stands between.
  void Explosion();
  /// Whether a flat ray from the mine toward `point` meets a wall.
  bool WallTowards(const Vector3& point) const;
};
