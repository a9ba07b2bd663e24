/*
 * Passes the zone's two axis flags to the camera follower when the player enters and false for
 * both when it leaves; without a follower neither does anything.
 */
#include "core/camera/CameraStopZone.h"

#include "core/camera/CameraFollow.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(CameraStopZone, "CameraStopZone");

void CameraStopZone::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player") && CameraFollow::instance) CameraFollow::instance->Freeze(freezeX, freezeZ);
}

void CameraStopZone::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player") && CameraFollow::instance) CameraFollow::instance->Freeze(false, false);
}
