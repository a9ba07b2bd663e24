#include "core/camera/CameraFollow.h"

#include "core/hero/Control.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

REGISTER_COMPONENT(CameraFollow, "CameraFollow");

void CameraFollow::Awake() {
  instance.Claim(*this);
}

void CameraFollow::Start() { UpdateCameraPosition(); }

void CameraFollow::OnDestroy() {
  instance.Release(*this);
}

bool CameraFollow::FindTarget() {
  // Without an authored target the hero's camera point is used.
  if (!target && Control::instance) target = Control::instance->cameraTarget;
  return static_cast<bool>(target);
}

void CameraFollow::UpdateCameraPosition() {
  if (FindTarget()) transform().SetPosition(target->position());
}

void CameraFollow::FixedUpdate() {
  if (!FindTarget()) return;
  const Vector3 at = transform().position();
  const Vector3 goal = target->position();
  const float dt = Time::deltaTime();
  const float x = Mathf::SmoothDamp(at.x, goal.x, velosity.x, smoothing, Mathf::Infinity, dt);
  const float z = Mathf::SmoothDamp(at.z, goal.z, velosity.y, smoothing, Mathf::Infinity, dt);
  transform().SetPosition({x, at.y, z});
}
