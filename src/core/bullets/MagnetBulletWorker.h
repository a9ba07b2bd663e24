#pragma once
// Pulls a lying bullet toward the hero's magnet once the magnet sphere has found it.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Rigidbody;

class MagnetBulletWorker : public Component {
 public:
  /// Units per second toward the magnet.
  float speed = 2;

  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void Activate() { react = true; }
  void Deactivate() { react = false; }
  /// Called by the magnet each step the bullet is inside it; the first target sticks.
  void Setup(Transform* newTarget);
  bool isReacting() const { return react; }

  static void Describe(Fields<MagnetBulletWorker>& f) { f("speed", &MagnetBulletWorker::speed); }

 private:
  Ref<Transform> target;
  Ref<Rigidbody> rb;
  bool react = false;
};
