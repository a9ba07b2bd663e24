#include "core/bullets/BulletSkinRotator.h"

#include "platform/content/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/render/SpriteRenderer.h"

void BulletSkinRotator::Awake() { myTransform = &transform(); }

void BulletSkinRotator::OnEnable() {
  if (!isWater) return;
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->flipX = false;
}

void BulletSkinRotator::DoFlyRotationMagic() {
  if (!myTransform || !baseBulletTransform) return;
  // Only a real turn touches the transform: an unchanged one would make the next physics query bring every
  // collider up to date again.
  const Quaternion turn = Quaternion::Euler(Vector3(0, 0, -270 - baseBulletTransform->localEulerAngles().y));
  const Quaternion now = myTransform->localRotation();
  if (now.x != turn.x || now.y != turn.y || now.z != turn.z || now.w != turn.w) myTransform->SetLocalRotation(turn);
}

void BulletSkinRotator::Stop() {
  if (!myTransform) return;
  Vector3 e = myTransform->localEulerAngles();
  if (e.z < 90 || e.z > 270) {
    e.z = 0;
  } else {
    e.z = 180;
    if (isWater) e.x = 180;
  }
  myTransform->SetLocalEulerAngles(e);
}

REGISTER_COMPONENT(BulletSkinRotator, "BulletSkinRotator");
