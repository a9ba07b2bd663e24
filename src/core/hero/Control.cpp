/*
 * Moves the hero by setting the rigid body's velocity from the input, except during a corridor
 * passage, which writes the position itself frame by frame. The life count is shared between
 * scenes: Start refills it outside game scenes or when nothing has set it yet, hits lower it, and
 * repairs raise it up to the boosted default. At zero the hero stands still and the death manager
 * takes over, until Rebirth brings back lives and visible parts. Awake claims the single instance
 * before it sets the flag that other code waits for.
 */
#include "core/hero/Control.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/hero/BodyRotationAnim.h"
#include "core/hero/DeathManager.h"
#include "core/flow/GameManager.h"
#include "core/gun/HandGun.h"
#include "core/flow/Logger.h"
#include "core/hero/PelvisRotationAnim.h"
#include "dungeon/Door.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "enemies/Enemy.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/BezierSpline.h"
#include "progression/Boosters.h"
#include "progression/SaveMeSystem.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(Control, "Control");

RESET_STATICS(Control) {
  Control::isInitialized = false;
  Control::lifes = 0;
  Control::lifesSet = false;
  Control::OnPlayerTunnelEnter.Clear();
  Control::OnPlayerTunnelExit.Clear();
}

int Control::layer() { return LayerMask::GetMask("Player"); }

void Control::ResetLifes() {
  if (instance) instance->ResetLifeProperties();
}

void Control::Awake() {
  // A hero that loses the claim keeps a null rb, so InputControl returns at once for it, and its
  // OnDestroy leaves the shared flag alone.
  if (!instance.Claim(*this)) return;
  rb = GetComponent<Rigidbody>();
  deathManager = GetComponent<DeathManager>();
  isInitialized = true;
}

void Control::Start() {
  if (!GameManager::isItGameScene() || !lifesSet) ResetLifeProperties();
}

void Control::OnDestroy() {
  if (instance.Is(*this)) isInitialized = false;
}

// A boost of 1.5 on 5 base lives gives 7.5, which becomes 8.
int Control::GetDefaultLifes() const {
  const float lives = Brimvault::Boosters::lifeBoost() * static_cast<float>(defLifes);
  return Mathf::RoundToInt(lives);
}

void Control::InputControl(float horizontal, float vertical) {
  if (tunneled || !rb) return;
  if (lifes <= 0) {
    rb->SetVelocity(Vector3::zero());
    if (pelvisRotation) pelvisRotation->Stop();
    return;
  }
  Vector3 d(horizontal, 0, vertical);
  const bool moving = d.sqrMagnitude() > 0;
  if (moving) {
    // Only input longer than 1 is shortened: (1, 0, 1) becomes about (0.71, 0, 0.71), so diagonals
    // are no faster, while a half-pushed stick keeps half the speed.
    if (d.magnitude() > 1) d = d.normalized();
    rb->SetVelocity(d * speed * Brimvault::Boosters::speedBoost());
  } else {
    const Vector3 w = rb->velocity();
    // Per frame, yet scaled by the physics step: the coasting depends on the frame rate, as it always has.
    if (w.sqrMagnitude() > 0) rb->SetVelocity(w - w * friction * Time::fixedDeltaTime());
  }
  if (pelvisRotation) {
    if (moving) {
      pelvisRotation->Walk();
    } else {
      pelvisRotation->Stop();
    }
    // Without sideways input the legs keep their facing.
    if (d.x != 0) pelvisRotation->SetRotation(d.x < 0);
  }
}

// Ignored once the hero is dead, so further hits do not start a second death, and ignored during
// the last chance. The comparison comes before the subtraction, which keeps the count from going
// below 0: with 3 lives, a damage of 2 leaves 1 and plays the hit reaction, while 3 or more ends
// at 0 with the death sound alone. In god mode the reaction and its sound remain.
void Control::Hit(int damage) {
  if (!isAlive() || SaveMeSystem::isActive) return;
  if (!godMode) {
    if (damage >= lifes) {
      lifes = 0;
      if (deathManager) deathManager->Death();
      SFXManager::PlaySFX(deathSFX);
      return;
    }
    lifes -= damage;
  }
  if (bodyAnimator) bodyAnimator->Hit();
  SFXManager::PlaySFX(hitSFX);
}

void Control::RepairLife(int value) {
  lifes = std::min(lifes + value, GetDefaultLifes());
  Logger::Log(isDebug, fmt::format("Lifes repaired: {} ({})", lifes, value));
}

// From 0 lives this gives 3, or the default if that is lower. The lives come first, so the hero
// counts as alive again before the parts show and the last chance is switched off.
void Control::Rebirth() {
  RepairLife(3);
  if (deathManager) deathManager->SetActiveObjs(true);
  if (SaveMeSystem::instance) SaveMeSystem::instance->SetActive(false);
  Logger::Log(isDebug, "Rebirth with SaveMe system;");
}

void Control::MakeMeTunnel(Tunnel& tunnel, Door& initializatorDoor) {
  // Set before the event and the routine, so that InputControl already leaves the body alone when
  // they run.
  tunneled = true;
  if (rb) rb->SetUseGravity(false);
  OnPlayerTunnelEnter.Raise(&initializatorDoor);
  StartRoutine(Passage(Ref<Tunnel>(tunnel), Ref<Door>(initializatorDoor)));
  SFXManager::PlaySFX(tpTunnelSFX);
}

// The trip runs at 25 units per second: a length of 50 takes 2 s. Entering by the second door
// walks the spline backwards. The loop ends before the progress reaches 1, so the placement after
// it, 1 unit along the other door's normal and 1 up, is what puts the hero in the room; a length
// of 0 goes straight there.
Routine Control::Passage(Ref<Tunnel> tunnel, Ref<Door> door) {
  Ref<Door> other = tunnel->getOtherDoor(*door);
  other->OwnerRoom->lightUp();
  const bool forward = tunnel->door1 == door;
  const float duration = tunnel->Length / 25.0f;
  float t = 0;
  while (t < duration) {
    const float p = Mathf::Clamp01(t / duration);
    if (tunnel->spline) SetHeroPosition(tunnel->spline->GetPoint(forward ? p : 1 - p));
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  if (door->OwnerRoom) {
    door->OwnerRoom->exitRoom();
    door->OwnerRoom->lightDown();
  }
  SetHeroPosition(other->transform().position() + other->Normal * 1.0f + Vector3(0, 1, 0));
  if (rb) rb->SetUseGravity(true);
  // Cleared before the exit event, so its handlers already find the passage finished.
  tunneled = false;
  OnPlayerTunnelExit.Raise(other.Get());
  other->OwnerRoom->enterRoom();
  DestroyEnemiesAround();
}

void Control::SetHeroPosition(const Vector3& p) {
  if (rb) {
    rb->SetPosition(p);
  } else {
    transform().SetPosition(p);
  }
}

// Sweeps a sphere upwards by its own radius. The collider hit may sit on a child of the enemy, so
// the enemy is looked up through the parents and its whole object is destroyed.
void Control::DestroyEnemiesAround() {
  const Vector3 origin = transform().position();
  for (const RaycastHit& hit :
       Physics::SphereCastAll(origin, radiusToDestroyEnemies, Vector3::up(), radiusToDestroyEnemies, Enemy::mask())) {
    if (!hit.collider) continue;
    if (Enemy* enemy = hit.collider->GetComponentInParent<Enemy>()) Destroy(&enemy->gameObject());
  }
}

void Control::Describe(Fields<Control>& f) {
  f("speed", &Control::speed);
  f("friction", &Control::friction);
  f("gun", &Control::gun);
  f("cameraTarget", &Control::cameraTarget);
  f("pelvisRotation", &Control::pelvisRotation);
  f("bodyAnimator", &Control::bodyAnimator);
  f("tpTunnelSFX", &Control::tpTunnelSFX);
  f("hitSFX", &Control::hitSFX);
  f("deathSFX", &Control::deathSFX);
  f("defLifes", &Control::defLifes);
  f("godMode", &Control::godMode);
  f("isDebug", &Control::isDebug);
  f("radiusToDestroyEnemies", &Control::radiusToDestroyEnemies);
}
