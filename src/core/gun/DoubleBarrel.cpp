/*
 * Fires bullets handed out by BulletManager. Both Shot overloads test the muzzle, then the wall,
 * then ask for a free bullet, and only then place it, launch it and play the body animation. The
 * player's version adds the dry-shot sound and the analytics report, while the directed one tells
 * its caller whether a bullet left.
 */
#include "core/gun/DoubleBarrel.h"

#include "core/hero/BodyRotationAnim.h"
#include "core/bullets/Bullet.h"
#include "core/bullets/BulletManager.h"
#include "dungeon/Wall.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "platform/physics/Physics.h"
#include "services/BrimvaultAnalitycs.h"
#include "services/SFXManager.h"

void DoubleBarrel::Describe(Fields<DoubleBarrel>& f) {
  f("muzzle", &DoubleBarrel::muzzle);
  f("bodyAnim", &DoubleBarrel::bodyAnim);
  f("minDistanceToWall", &DoubleBarrel::minDistanceToWall);
  f("dryShotSFX", &DoubleBarrel::dryShotSFX);
}

void DoubleBarrel::Awake() {
  instance.Claim(*this);
  isInitialized = true;
}

void DoubleBarrel::OnDestroy() {
  // The newest gun holds the instance, so an older one destroyed after being replaced must not
  // clear the flag for its successor.
  if (instance.Is(*this)) isInitialized = false;
}

bool DoubleBarrel::HasMuzzle() const {
  // Tested before anything reads the muzzle, the wall test included.
  if (muzzle) return true;
  Log::Error("Cant shoot without muzzle. Muzzle is NULL.");
  return false;
}

// Uses the muzzle without a test, so a caller must know that it is set; both Shot overloads call
// HasMuzzle first.
bool DoubleBarrel::CheckWall() const {
  return Physics::Raycast(muzzle->position(), muzzle->forward(), minDistanceToWall, Wall::maskValue());
}

void DoubleBarrel::Shot() {
  if (!HasMuzzle() || CheckWall()) return;
  Brimvault::Bullet* b = Brimvault::BulletManager::instance->GetAvailable();
  if (!b) {
    // Reached only past the wall test, so a gun held against a wall stays silent even with no
    // bullet free.
    SFXManager::PlaySFX(dryShotSFX);
    return;
  }
  const Vector3 forward = muzzle->forward();
  // Starts the bullet slightly ahead: a muzzle at z = 2 facing along +z places it at z = 2.1.
  b->transform().SetPosition(muzzle->position() + forward * 0.1f);
  b->Shot(forward);
  if (bodyAnim) bodyAnim->Shot();
  if (TarrowickGD::BrimvaultAnalitycs::isInitialized) TarrowickGD::BrimvaultAnalitycs::instance->ShotDone();
}

bool DoubleBarrel::Shot(const Vector3& direction) {
  if (!HasMuzzle() || CheckWall()) return false;
  Brimvault::Bullet* b = Brimvault::BulletManager::instance->GetAvailable();
  if (!b) return false;
  b->transform().SetPosition(muzzle->position());
  b->Shot(direction);
  if (bodyAnim) bodyAnim->Shot();
  return true;
}

REGISTER_COMPONENT(DoubleBarrel, "DoubleBarrel");

RESET_STATICS(DoubleBarrel) { DoubleBarrel::isInitialized = false; }
