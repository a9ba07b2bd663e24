/*
 * Runs the slytherin as a state machine. `SetState` shuts down the state objects, hands the new
 * one its references and starts it; the state later calls `SetState` itself, or a clip event
 * reaches it through `StateTriggered`. `previousState` decides what follows a shot. `Hit` and
 * `Death` leave no current state, so until the next `SetState` an event passed to `StateTriggered`
 * is dropped.
 */
#include "enemies/slytherin/Slytherin.h"

#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "enemies/slytherin/SlytherinAnimController.h"
#include "enemies/slytherin/SlytherinState.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"

void Slytherin::Describe(Fields<Slytherin>& f) {
  f.Inherit<Enemy>();
  f("wallMask", &Slytherin::wallMask);
  f("bulletPref", &Slytherin::bulletPref);
  f("muzzle", &Slytherin::muzzle);
  f("playerRadar", &Slytherin::playerRadar);
  f("deathSFX", &Slytherin::deathSFX);
  f("hitSFX", &Slytherin::hitSFX);
  f("idleState", &Slytherin::idleState);
  f("walkingState", &Slytherin::walkingState);
  f("shootingState", &Slytherin::shootingState);
  f("hideState", &Slytherin::hideState);
  f("walkingUndergroundState", &Slytherin::walkingUndergroundState);
  f("showingState", &Slytherin::showingState);
  f("restingState", &Slytherin::restingState);
  f.Check([](Slytherin& s, const ReadContext& cx) {
    if (!s.bulletPref) cx.Sub("bulletPref").Fail("a slytherin needs its bullet template");
    if (!s.muzzle) cx.Sub("muzzle").Fail("a slytherin needs a muzzle");
    // These names pair by index with the array from `States`; reorder one and the other must
    // follow, or a failure is reported under the wrong field.
    const char* names[] = {"idleState",   "walkingState", "shootingState", "hideState",
                           "walkingUndergroundState", "showingState", "restingState"};
    const auto states = s.States();
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (!states[i]) cx.Sub(names[i]).Fail("a slytherin needs all seven states");
    }
    if (!s.GetComponentInChildren<SlytherinAnimController>(true)) {
      cx.Fail("a slytherin needs a SlytherinAnimController among its children");
    }
  });
}

std::array<SlytherinState*, 7> Slytherin::States() const {
  return {idleState.Get(),     walkingState.Get(), shootingState.Get(), hideState.Get(),
          walkingUndergroundState.Get(), showingState.Get(), restingState.Get()};
}

void Slytherin::Awake() { Init(); }

void Slytherin::Init() {
  rigidbody = GetComponent<Rigidbody>();
  animController = GetComponentInChildren<SlytherinAnimController>(true);
  curLifes = lifes;
  // From `Awake` this runs before any state has been entered, so a `StopState` must cope with
  // references that `SetState` has not filled yet.
  StopAllStates();
}

void Slytherin::Start() {
  Enemy::Start();
  SetState(idleState.Get());
}

// Goes through all the states rather than just the current one, so it also works while
// `currentState` is empty.
void Slytherin::StopAllStates() {
  for (SlytherinState* s : States()) {
    if (!s) continue;
    s->gameObject().SetActive(false);
    s->StopState();
  }
}

// The order matters. The references are filled before `Initialize`, which reads through
// `slytherin`, and the object is active before `PlayState`, which may start routines. The state's
// own `target` is a copy made on entry; a state that must notice a later change reads
// `slytherin->target`. A state that calls this is itself stopped by the time the call returns.
void Slytherin::SetState(SlytherinState* state) {
  // A dead slytherin walks nowhere, whatever reaction was still pending.
  if (!state || (state == walkingState.Get() && !isAlive())) return;
  StopAllStates();
  previousState = currentState;
  currentState = state;
  state->slytherin = this;
  state->rb = rigidbody;
  state->target = target;
  state->animController = animController;
  state->myTransform = &state->transform();
  state->Initialize();
  state->gameObject().SetActive(true);
  state->PlayState();
}

void Slytherin::StateTriggered() {
  if (currentState) currentState->AnimTriggered();
}

// Walking then shooting leaves `previousState` at walking, so the slytherin digs in. After hide,
// underground and showing, the next shot finds showing there and leads to a rest. After any other
// state nothing happens.
void Slytherin::ShootingIsOver() {
  if (previousState == walkingState) {
    SetState(hideState.Get());
  } else if (previousState == showingState) {
    SetState(restingState.Get());
  }
}

// The walk is entered even if there is no target by then; its `Update` falls back to idle.
void Slytherin::SetTarget(Transform* newTarget) {
  if (!isAlive()) return;
  SetTargetImmediately(newTarget);
  Invoke("ReactDelay", Random::Range(0.0f, 0.8f), [this] { ReactDelay(); });
}

void Slytherin::ReactDelay() { SetState(walkingState.Get()); }

void Slytherin::Hit(int damage, BulletType) {
  HitPlain(damage);
  // A killing hit ends here, so no hit clip is started over the death.
  if (!isAlive()) return;
  // No state until the hit clip ends: its last event sends the slytherin underground.
  StopAllStates();
  // An event still to come from the interrupted clip now finds no state to act on.
  // `SlytherinAnimTrigger::Disappeared` gets the slytherin going again because it sets the state
  // itself.
  currentState = nullptr;
  if (animController) {
    animController->ResetAllTriggers();
    animController->Hit();
  }
  PlaySFX(hitSFX);
}

// Being above ground is read from the colliders: both must exist and be enabled, otherwise the
// delayed damage is dropped.
void Slytherin::HitDelay(int damage, float delay, BulletType type) {
  const bool aboveGround = hitBoxCollider && hitBoxCollider->enabled() && solidCollider && solidCollider->enabled();
  if (aboveGround) Enemy::HitDelay(damage, delay, type);
}

void Slytherin::Death() {
  Enemy::Death();
  // `SetState` refuses walking only to the dead, so a reaction left pending could cut short the
  // rest after a quick rebirth.
  CancelInvoke("ReactDelay");
  if (animController) animController->Death();
  PlaySFX(deathSFX);
  StopAllStates();
  currentState = nullptr;
}

// Comes back resting rather than idle: that state switches the colliders on and moves on to
// walking by itself.
void Slytherin::Rebirth() {
  Enemy::Rebirth();
  Init();
  if (playerRadar) playerRadar->Scan();
  if (animController) animController->Rebirth();
  SetState(restingState.Get());
}

// Reads from the same place `SetBodyPosition` writes to, so steps taken in successive frames build
// on each other.
Vector3 Slytherin::BodyPosition() const { return rigidbody ? rigidbody->position() : transform().position(); }

void Slytherin::SetBodyPosition(const Vector3& p) {
  if (rigidbody) {
    rigidbody->SetPosition(p);
  } else {
    transform().SetPosition(p);
  }
}

Vector3 Slytherin::DirectionToTarget() const {
  return target ? (target->position() - BodyPosition()).normalized() : Vector3::zero();
}

Vector3 Slytherin::DirectionMuzzleToTarget() const {
  return target && muzzle ? (target->position() - muzzle->position()).normalized() : Vector3::zero();
}

bool Slytherin::WallAhead(const Vector3& direction, float distance) const {
  return Physics::Raycast(BodyPosition() + Vector3(0, kRayHeight, 0), direction, distance, wallMask);
}

REGISTER_COMPONENT(Slytherin, "Slytherin");
