/*
 * Eases the rig toward a target on physics steps, holding frozen axes and clamping to limits when
 * they are in use. The limits are recomputed when the floor is generated, when the player leaves a
 * tunnel and when the target changes. Start places the rig directly, which also fixes the height
 * that later steps preserve.
 */
#include "core/camera/CameraFollow.h"

#include <cmath>

#include "core/camera/CameraTarget.h"
#include "core/hero/Control.h"
#include "dungeon/Door.h"
#include "dungeon/LevelGenerator.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT(CameraFollow, "CameraFollow");

void CameraFollow::Describe(Fields<CameraFollow>& f) {
  f("cam", &CameraFollow::cam);
  f("target", &CameraFollow::target);
  f("smoothing", &CameraFollow::smoothing);
  f("useLimits", &CameraFollow::useLimits);
}

void CameraFollow::Awake() {
  if (!instance.Claim(*this)) return;
  myTransform = &transform();
  const std::string& scene = SceneManager::activeSceneName();
  // The scene name overrides the authored useLimits.
  useLimits = scene == "game" || scene == "04 HOME";
  if (scene == "game") LevelGenerator::finishedGenerationEvent.Add(this, &CameraFollow::OnFloorGenerated);
}

void CameraFollow::OnEnable() { Control::OnPlayerTunnelExit.Add(this, &CameraFollow::OnTunnelExit); }
void CameraFollow::OnDisable() { Control::OnPlayerTunnelExit.Remove(this, &CameraFollow::OnTunnelExit); }

void CameraFollow::OnDestroy() {
  LevelGenerator::finishedGenerationEvent.Remove(this, &CameraFollow::OnFloorGenerated);
  instance.Release(*this);
}

void CameraFollow::Start() {
  freezeX = freezeZ = false;
  UpdateCameraPosition();
}

void CameraFollow::OnFloorGenerated() {
  if (!useLimits) return;
  // One-shot: once handled with limits on, later generations no longer reset the room.
  LevelGenerator::finishedGenerationEvent.Remove(this, &CameraFollow::OnFloorGenerated);
  currRoom = MainRoom::inst ? MainRoom::inst->GetRoom() : nullptr;
  UpdateLimitsForCurrentRoom();
}

void CameraFollow::OnTunnelExit(Door* door) {
  if (!door || !door->OwnerRoom) return;
  currRoom = door->OwnerRoom;
  Room::currRoomName = currRoom->gameObject().name;
  UpdateLimitsForCurrentRoom();
}

bool CameraFollow::FindTarget() {
  // Without an authored target the hero's camera point is followed directly.
  if (!target && Control::instance) target = Control::instance->cameraTarget;
  return static_cast<bool>(target);
}

void CameraFollow::UpdateCameraPosition() {
  if (!FindTarget()) return;
  Transform* point = target.Get();
  // The tracker is updated first so that the jump uses its fresh point. Neither smoothing nor
  // limits apply here.
  if (auto* tracker = target->gameObject().GetComponent<CameraTarget>()) point = tracker->UpdateCameraTarget();
  if (point) myTransform->SetPosition(point->position());
}

float CameraFollow::GetFrustumHeight(float distance) const {
  const float fov = cam ? cam->fieldOfView : 60;
  // The field of view is vertical: 60 degrees at distance 10 gives about 11.5 units.
  return 2.0f * distance * std::tan(fov * 0.5f * Mathf::Deg2Rad);
}

void CameraFollow::UpdateLimitsForCurrentRoom() {
  if (!FindTarget() || !useLimits || !currRoom) return;
  const Vector3 camAt = cam ? cam->transform().position() : myTransform->position();
  const float d = (target->position() - camAt).magnitude();
  const float h = GetFrustumHeight(d);
  const float w = h * (cam ? cam->aspect() : 16.0f / 9.0f);
  const Vector3 size = currRoom->TemplateSize();
  const Vector3 c = currRoom->transform().position() - Vector3(0.5f, 0, 0.5f);
  // For a room 20 wide and a view 10 wide, x may range 7 either side of c. The view's edge then
  // reaches 12, showing 2 units past the wall. Depth uses 0.4, so only a tenth of the view height
  // shows beyond.
  leftBottomLimit = c + Vector3(0.3f * w - 0.5f * size.x, 0, 0.4f * h - 0.5f * size.z);
  rightTopLimit = c + Vector3(0.5f * size.x - 0.3f * w, 0, 0.5f * size.z - 0.4f * h);
  // A room smaller than the view keeps the camera near its middle.
  if (size.x < w) {
    leftBottomLimit.x = c.x - 1;
    rightTopLimit.x = c.x + 1;
  }
  if (size.z < h) {
    leftBottomLimit.z = c.z - 1;
    rightTopLimit.z = c.z + 1;
  }
}

// The corners bound the rig itself and are used as given, with no allowance for the view size.
void CameraFollow::UpdateLimitsForHomeRoom(Transform& leftBottomCorner, Transform& rightTopCorner) {
  leftBottomLimit = leftBottomCorner.position();
  rightTopLimit = rightTopCorner.position();
}

void CameraFollow::SetTarget(Transform* newTarget) {
  target = newTarget;
  // The view size depends on the distance to the target, so a new target needs new limits.
  UpdateLimitsForCurrentRoom();
}

void CameraFollow::Freeze(bool x, bool z) {
  // Recorded only while neither axis is frozen, so freezing a second axis later keeps the first
  // point.
  if (!freezeX && !freezeZ && target) lastPosition = target->position();
  freezeX = x;
  freezeZ = z;
}

void CameraFollow::FixedUpdate() {
  if (!FindTarget()) return;
  const Vector3 goal = target->position();
  // A frozen axis still eases toward the target's position at the freeze, rather than stopping the
  // rig where it is.
  float tx = freezeX ? lastPosition.x : goal.x;
  float tz = freezeZ ? lastPosition.z : goal.z;
  if (useLimits) {
    tx = Mathf::Clamp(tx, leftBottomLimit.x, rightTopLimit.x);
    tz = Mathf::Clamp(tz, leftBottomLimit.z, rightTopLimit.z);
  }
  const Vector3 at = myTransform->position();
  const float dt = Time::deltaTime();
  const float x = Mathf::SmoothDamp(at.x, tx, velosity.x, smoothing, Mathf::Infinity, dt);
  // velosity.y carries the z speed between steps, as the vector holds ground-plane values.
  const float z = Mathf::SmoothDamp(at.z, tz, velosity.y, smoothing, Mathf::Infinity, dt);
  newPosition = Vector3(x, at.y, z);
  myTransform->SetPosition(newPosition);
}
