#include "enemies/sweety/SweetyWeapon.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(SweetyWeapon, "SweetyWeapon");

void SweetyWeapon::Update() {
  if (!target || !gunRotatePivot) return;
  const Vector3 d = (target->position() - gunRotatePivot->position()).normalized();
  if (separateMuzzle) separateMuzzle->SetRight(d);
  // The ground direction laid into the picture's plane; a gun aiming left is turned half round so that
  // it is not drawn upside down (the picture is mirrored then).
  gunRotatePivot->SetRight(Vector3(d.x, d.z, 0));
  Vector3 e = gunRotatePivot->localEulerAngles();
  e.x = 0;
  if (d.x < 0) e.z += 180;
  gunRotatePivot->SetLocalEulerAngles(e);
}
