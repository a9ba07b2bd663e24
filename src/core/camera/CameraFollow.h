#pragma once
// The play camera on its rig: it follows the hero's camera point in the ground plane and snaps to it on
// request. Room and home limits and the freezing zones are still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector2.h"

class CameraFollow : public Component {
 public:
  static inline SingleInstance<CameraFollow, InstancePolicy::KeepFirst> instance;

  /// The point followed: the hero's camera point.
  Ref<Transform> target;
  /// Smoothing time in seconds.
  float smoothing = 0.1f;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Jumps to the target (all three coordinates: this sets the camera's height).
  void UpdateCameraPosition();

  static void Describe(Fields<CameraFollow>& f) {
    f("target", &CameraFollow::target);
    f("smoothing", &CameraFollow::smoothing);
  }

 private:
  bool FindTarget();
  Vector2 velosity;
};
