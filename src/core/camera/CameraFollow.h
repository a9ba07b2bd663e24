#pragma once
// The play camera's rig: it follows the hero's camera point in the ground plane with critically damped
// smoothing, inside the current room shrunk by what the view shows beyond its walls (in the level scene),
// between two authored corners (at home), or freely (elsewhere). Stop zones can freeze either axis.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Camera;
class Door;
class Room;

class CameraFollow : public Component {
 public:
  static inline SingleInstance<CameraFollow, InstancePolicy::KeepFirst> instance;

  /// The camera: a child of the rig, offset from the point followed.
  Ref<Camera> cam;
  /// The object with the CameraTarget (without one, the hero's camera point itself).
  Ref<Transform> target;
  /// Smoothing time in seconds.
  float smoothing = 0.1f;
  bool useLimits = true;

  Vector3 newPosition;
  /// The target's position when freezing began.
  Vector3 lastPosition;
  bool freezeX = false, freezeZ = false;
  Ref<Room> currRoom;
  Vector3 leftBottomLimit, rightTopLimit;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Jumps to the hero's camera point (all three coordinates: this sets the rig's height).
  void UpdateCameraPosition();
  void UpdateLimitsForHomeRoom(Transform& leftBottomCorner, Transform& rightTopCorner);
  void UpdateLimitsForCurrentRoom();
  void SetTarget(Transform* newTarget);
  void Freeze(bool x, bool z);
  /// The height of the view at a distance in front of the camera.
  float GetFrustumHeight(float distance) const;

  static void Describe(Fields<CameraFollow>& f);

 private:
  bool FindTarget();
  void OnFloorGenerated();
  void OnTunnelExit(Door* door);
  Ref<Transform> myTransform;
  Vector2 velosity;
};
