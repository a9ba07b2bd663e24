/*
 * Holds what the slytherin does in each step of its cycle. Walking and the underground trip move
 * the body in `Update`; hiding and showing wait for a clip event; shooting waits for an event or a
 * timeout; resting waits out a routine. `SetState` fills `slytherin`, `target` and
 * `animController`, then calls `Initialize` and `PlayState`. A step ends by calling `SetState` or
 * `ShootingIsOver`, which stops the state that made the call.
 */
#include "enemies/slytherin/SlytherinState.h"

#include <vector>

#include "enemies/Directions.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemySFX.h"
#include "enemies/slytherin/Slytherin.h"
#include "enemies/slytherin/SlytherinAnimController.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/Random.h"
#include "progression/SaveMeSystem.h"

// ---- walking ----

void SlytherinState_Walking::Describe(Fields<SlytherinState_Walking>& f) {
  f("walkTime", &SlytherinState_Walking::walkTime);
  f("walkingSpeed", &SlytherinState_Walking::walkingSpeed);
}

// Speed is taken from the slytherin on each entry, so a change to it counts from the next walk.
void SlytherinState_Walking::Initialize() {
  walkingSpeed = slytherin->speed;
  walkingTimer = 0;
  entered_ = true;
}

void SlytherinState_Walking::StopState() {
  // `StopAllStates` calls this at each state change and also from `Awake`; `entered_` keeps it
  // quiet until there has been a walk.
  if (entered_ && animController) animController->Stop();
}

// Each change of state must be followed by a return, or a stopped walk would still move the body.
// The walk flag is set only after a step, so a walk entered right at a wall goes to shooting
// without playing the walk clip.
void SlytherinState_Walking::Update() {
  if (!slytherin) return;
  walkingTimer += Time::deltaTime();
  if (walkingTimer >= walkTime) {
    slytherin->SetState(slytherin->shootingState.Get());
    return;
  }
  // Without a target there is nothing to walk to.
  if (!slytherin->target) {
    slytherin->SetState(slytherin->idleState.Get());
    return;
  }
  const Vector3 d = slytherin->DirectionToTarget();
  // A wall within 1 unit ends the walk early, and the slytherin tries its shot from where it
  // stands.
  if (slytherin->WallAhead(d, 1)) {
    slytherin->SetState(slytherin->shootingState.Get());
    return;
  }
  slytherin->SetBodyPosition(slytherin->BodyPosition() + d * walkingSpeed * Time::deltaTime());
  if (animController) {
    animController->Walk();
    animController->TurnTo(d);
  }
}

// ---- shooting ----

void SlytherinState_Shooting::Describe(Fields<SlytherinState_Shooting>& f) {
  f("idleBeforeAndAfterShooting", &SlytherinState_Shooting::idleBeforeAndAfterShooting);
  f("shotSFX", &SlytherinState_Shooting::shotSFX);
  f("shotTimeout", &SlytherinState_Shooting::shotTimeout);
}

void SlytherinState_Shooting::Initialize() {
  sfx = slytherin->GetComponentInChildren<EnemySFX>();
  // A hit can break off a shot and leave this true; a stray clip event in the next shooting state
  // would then fire a bullet.
  awaitingShot_ = false;
}

void SlytherinState_Shooting::PlayState() {
  if (animController) animController->Stop();
  // Nothing to shoot at still goes through `ContinueAfterShot`, so a living slytherin keeps its
  // cycle going. For a dead one that call does nothing.
  if (slytherin->isDead() || !target) {
    ContinueAfterShot();
    return;
  }
  const Vector3 d = slytherin->DirectionMuzzleToTarget();
  if (animController) animController->TurnTo(d);
  const Vector3 from = slytherin->muzzle->position();
  const float reach = Vector3::Distance(from, target->position());
  // The ray stops at the target, so walls beyond it do not count. A blocked shot skips the attack
  // clip but still takes the pause.
  if (!Physics::Raycast(from, d, reach, slytherin->wallMask) && !SaveMeSystem::isActive) {
    awaitingShot_ = true;
    if (animController) animController->Attack();
    // The attack clip's event may never come (an animator that cannot reach its attack): give up then.
    StartRoutine("ShotTimeout", ShotTimeout());
    return;
  }
  ContinueAfterShot();
}

// The event and the timeout race for `awaitingShot_`: the first to arrive clears it and continues,
// and the other finds it false. A second event from the same clip therefore fires no second
// bullet.
void SlytherinState_Shooting::AnimTriggered() {
  if (!awaitingShot_) return;
  awaitingShot_ = false;
  StopRoutine("ShotTimeout");
  // The target may have gone since the clip began; then no bullet is made, but the cycle goes on.
  if (target) {
    const Vector3 from = slytherin->muzzle->position();
    Instantiate(*slytherin->bulletPref, from, Quaternion::identity())->Shot(slytherin->DirectionMuzzleToTarget(), from);
    if (sfx) sfx->PlaySFX(shotSFX);
  }
  ContinueAfterShot();
}

Routine SlytherinState_Shooting::ShotTimeout() {
  co_await Seconds{shotTimeout};
  if (!awaitingShot_) co_return;
  awaitingShot_ = false;
  ContinueAfterShot();
}

void SlytherinState_Shooting::ContinueAfterShot() {
  if (slytherin->isAlive()) StartRoutine("ShootRightNowContinue", ShootRightNowContinue());
}

Routine SlytherinState_Shooting::ShootRightNowContinue() {
  co_await Seconds{idleBeforeAndAfterShooting};
  // Life is tested again because the slytherin may have died during the pause.
  if (!slytherin->isDead()) slytherin->ShootingIsOver();
}

// ---- hiding and showing ----

void SlytherinState_Hiding::PlayState() {
  if (animController) animController->Disappear();
}

void SlytherinState_Hiding::AnimTriggered() { slytherin->SetState(slytherin->walkingUndergroundState.Get()); }

void SlytherinState_Showing::PlayState() {
  if (animController) animController->Appear();
  Log::Info("{} surfaces", slytherin->gameObject().name);
}

// Entering shooting from here leaves showing as `previousState`, which is how `ShootingIsOver`
// knows to rest instead of digging in again.
void SlytherinState_Showing::AnimTriggered() { slytherin->SetState(slytherin->shootingState.Get()); }

// ---- underground ----

void SlytherinState_WalkingUnderground::Describe(Fields<SlytherinState_WalkingUnderground>& f) {
  f("undgrnSpeed", &SlytherinState_WalkingUnderground::undgrnSpeed);
  f("minUndgrndDistance", &SlytherinState_WalkingUnderground::minUndgrndDistance);
  f("maxUndgrndDistance", &SlytherinState_WalkingUnderground::maxUndgrndDistance);
  f("moveUndegroundSFX", &SlytherinState_WalkingUnderground::moveUndegroundSFX);
}

void SlytherinState_WalkingUnderground::Initialize() { sfx = slytherin->GetComponentInChildren<EnemySFX>(); }

// Runs at each state change, not just on leaving this state. `sfx` is empty until the first entry,
// and testing `loop()` spares a sound that does not loop.
void SlytherinState_WalkingUnderground::StopState() {
  curUndgrDistance = 0;
  if (sfx && sfx->loop()) sfx->Stop();
}

// The distance is drawn before the directions are tested, because the rays depend on it. They
// reach 1 unit further than the trip: a draw of 4 tests 5 units, which leaves room to surface in
// front of a wall.
void SlytherinState_WalkingUnderground::PlayState() {
  curUndgrDistance = 0;
  undgrDistance = Random::Range(minUndgrndDistance, maxUndgrndDistance);
  std::vector<Vector3> free;
  for (const Vector3& d : Directions::EightDirections()) {
    if (!slytherin->WallAhead(d, undgrDistance + 1)) free.push_back(d);
  }
  if (free.empty()) {
    // With no way free it stays where it is, yet `Update` goes on counting distance, so it
    // surfaces after the usual time.
    direction = Vector3::zero();
    Log::Error("Walls is everywhere! O_O");
    return;
  }
  // The integer range leaves out its upper bound, so the size itself is never drawn as an index.
  direction = free[Random::Range(0, static_cast<int>(free.size()))];
}

// Distance is added up from the steps, not measured from the body. At speed 5 and 0.02 s a frame a
// step is 0.1, so a trip of 4 takes about 40 frames. The step that reaches the total is not
// walked.
void SlytherinState_WalkingUnderground::Update() {
  if (!slytherin) return;
  const float step = undgrnSpeed * Time::deltaTime();
  curUndgrDistance += step;
  if (curUndgrDistance >= undgrDistance) {
    if (sfx) sfx->Stop();
    slytherin->SetState(slytherin->showingState.Get());
    return;
  }
  slytherin->SetBodyPosition(slytherin->BodyPosition() + direction.normalized() * step);
  // Testing `loop()` starts the sound once instead of restarting it each frame.
  if (sfx && !sfx->loop()) sfx->PlayLoop(moveUndegroundSFX);
}

// ---- resting ----

void SlytherinState_Resting::PlayState() {
  if (animController) animController->Stop();
  // Rebirth also leads here, so the colliders are switched on without relying on a surfacing clip.
  slytherin->SetActiveColliders(true);
  StartRoutine("RestAsync", RestAsync());
}

Routine SlytherinState_Resting::RestAsync() {
  co_await Seconds{restTime};
  // `SetState` refuses this if the slytherin is dead; without a target the walk turns into idle.
  slytherin->SetState(slytherin->walkingState.Get());
}

REGISTER_COMPONENT(SlytherinState_Idle, "SlytherinState_Idle");
REGISTER_COMPONENT(SlytherinState_Walking, "SlytherinState_Walking");
REGISTER_COMPONENT(SlytherinState_Shooting, "SlytherinState_Shooting");
REGISTER_COMPONENT(SlytherinState_Hiding, "SlytherinState_Hiding");
REGISTER_COMPONENT(SlytherinState_WalkingUnderground, "SlytherinState_WalkingUnderground");
REGISTER_COMPONENT(SlytherinState_Showing, "SlytherinState_Showing");
REGISTER_COMPONENT(SlytherinState_Resting, "SlytherinState_Resting");
