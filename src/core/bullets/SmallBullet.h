#pragma once
// A short-lived fragment of the fraction bullet: it flies straight at its own speed, turns off walls, hurts
// every enemy it passes (or explodes at every contact) and is destroyed when its range is spent.
#include <memory>

#include "core/bullets/BulletType.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

class BulletSkinRotator;
class Rigidbody;

class SmallBullet : public Component {
 public:
  /// Walls that turn the fragment and block its explosion.
  int wallMask = 0;
  float speed = 0;
  /// Range in units.
  float distance = 0;
  int damage = 0;
  Ref<GameObject> ricochetFX, hitFX, explosionFX;
  std::shared_ptr<const AudioClip> ricochetSFX;
  /// Explodes at every contact instead of hitting the one enemy touched.
  bool explode = false;
  float explosionRadius = 0;
  int enemyMask = 0;

  bool isShooting = false;
  float curDistance = 0;
  BulletType type = BulletType::Base;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  void SetDistance(float d) { distance = d; }
  void SetDamage(int d) { damage = d; }
  /// Starts a flight from the position along the direction; hits carry the type.
  void Shot(const Vector3& direction, const Vector3& position, BulletType bulletType);

  static void Describe(Fields<SmallBullet>& f);

 private:
  void Move();
  void Ricochet();
  void Explode();

  Ref<Rigidbody> rb;
  Ref<Transform> myTransform;
  Ref<BulletSkinRotator> skinRotator;
};
