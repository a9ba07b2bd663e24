/*
 * Runs the unicorn as a loop of states: aggressive, run, braking, idle, walk and aggressive again.
 * Each Start method sets the flags and animation of its state, and the timed ones leave a routine
 * that starts the next. The run has no timer: FixedUpdate ends it near targetPoint, or a wall
 * collision does. StartIdle is the common way out whenever a state cannot begin or go on.
 * SetTarget sets the loop going, and Death stops it.
 */
#include "enemies/unicorn/Unicorn.h"

#include "core/hero/Control.h"
#include "dungeon/Wall.h"
#include "enemies/Directions.h"
#include "enemies/PlayerRadar.h"
#include "enemies/unicorn/UnicornAnimator.h"
#include "enemies/unicorn/UnicornSFX.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMaskField.h"
#include "platform/physics/Physics.h"
#include "platform/services/Random.h"

namespace {
// Wall checks sweep a ball of this radius, so they also notice walls that a thin ray would just
// miss.
constexpr float kCastRadius = 0.2f;
/// How far a wander step must be free of walls.
constexpr float kWalkReach = 4;
/// How near a wall ahead stops braking or wandering.
constexpr float kStopReach = 0.5f;
}  // namespace

// Lives are copied at creation, as every other kind does, so a room of unicorns is not counted cleared
// before their first frame.
void Unicorn::Awake() { curLifes = lifes; }

void Unicorn::Start() {
  Enemy::Start();
  Init();
}

// Only looks components up, so it may run more than once. TargetProjection and FixedUpdate call it
// themselves if they are reached before Start.
void Unicorn::Init() {
  anim = GetComponentInChildren<UnicornAnimator>();
  unicornSFX = GetComponentInChildren<UnicornSFX>();
  myTransform = &transform();
  rb = GetComponent<Rigidbody>();
}

Vector3 Unicorn::TargetProjection() {
  if (!myTransform) Init();
  if (!target) {
    if (Control* hero = Control::instance.Get()) SetTargetImmediately(&hero->transform());
  }
  const Vector3 own = myTransform->position();
  // With nobody to aim at, the own position makes TargetDirection return zero, which sends the
  // caller to idle.
  if (!target) return own;
  const Vector3 t = target->position();
  return Vector3(t.x, own.y, t.z);
}

// The direction may have any length other than zero, since it is normalized here; the reach comes
// from `within` alone.
bool Unicorn::WallAhead(const Vector3& along, float within) const {
  RaycastHit hit;
  return Physics::SphereCast(myTransform->position(), kCastRadius, along.normalized(), hit, within, wallMask.value);
}

// Zero tells the callers that no charge is possible. Otherwise the result keeps its full length,
// which bounds the wall check to the stretch before the target: from (0, 1, 0) to a target at (3,
// 0, 4) it is (3, 0, 4), checked over 5 units.
Vector3 Unicorn::TargetDirection() {
  const Vector3 v = TargetProjection() - myTransform->position();
  if (v == Vector3::zero() || WallAhead(v, v.magnitude())) return Vector3::zero();
  return v;
}

void Unicorn::RotateModel() {
  if (!anim) return;
  // Only x decides the facing, so a move straight along z, with x at 0, faces right.
  if (direction.x >= 0) {
    anim->TurnRight();
  } else {
    anim->TurnLeft();
  }
}

Routine Unicorn::After(float seconds, void (Unicorn::*next)()) {
  co_await Seconds{seconds};
  (this->*next)();
}

void Unicorn::StartAggressive() {
  direction = TargetDirection();
  if (direction == Vector3::zero()) {
    StartIdle();
    return;
  }
  // The sound plays on the first sighting only; Death clears the flag, so a reborn unicorn plays
  // it again.
  if (!sawPlayer) {
    if (unicornSFX) unicornSFX->PlayAggressive();
    sawPlayer = true;
  }
  RotateModel();
  // The walk's routine ends without clearing its flag, so without this the unicorn would keep
  // walking through the aggressive state.
  isWalking = false;
  if (anim) anim->PlayAggressive();
  StartRoutine("AggressiveState", After(aggressiveStateDuration, &Unicorn::StartRun));
}

// Aims afresh, because the hero may have moved or gone behind a wall during the aggressive state.
// From here on direction and targetPoint stay fixed, so the hero can step out of the charge.
void Unicorn::StartRun() {
  direction = TargetDirection();
  if (direction == Vector3::zero()) {
    StartIdle();
    return;
  }
  targetPoint = TargetProjection();
  RotateModel();
  if (anim) anim->PlayRun();
  if (unicornSFX) unicornSFX->PlayRun();
  isRunning = true;
}

// Leaves direction as it is, so the unicorn slides on along the line of its charge at
// brakingSpeed.
void Unicorn::StartBraking() {
  if (anim) anim->PlayBraking();
  if (unicornSFX) {
    unicornSFX->StopRun();
    unicornSFX->PlayBraking();
  }
  isRunning = false;
  isBraking = true;
  StartRoutine("Braking", After(brakingDuration, &Unicorn::StartIdle));
}

void Unicorn::StartIdle() {
  // The timer of an interrupted state must not fire later. If a wall stops a braking of 1 second
  // after 0.4, its routine would otherwise start a second idle 0.6 seconds into this one.
  StopAllRoutines();
  isWalking = isRunning = isBraking = false;
  if (unicornSFX) unicornSFX->StopRun();
  if (anim) anim->PlayIdle();
  StartRoutine("IdleState", After(idleStateDuration, &Unicorn::StartWalk));
}

// Picks at random among the directions free for kWalkReach. With the default speed and duration of
// 1 a walk covers about 1 unit, well inside the 4 that were checked. If none is free it idles
// again and retries after idleStateDuration.
void Unicorn::StartWalk() {
  std::vector<Vector3> free;
  for (const Vector3& d : Directions::EightDirections()) {
    if (!WallAhead(d, kWalkReach)) free.push_back(d);
  }
  if (free.empty()) {
    StartIdle();
    return;
  }
  direction = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
  RotateModel();
  isWalking = true;
  if (anim) anim->PlayWalk();
  StartRoutine("Walk", After(walkingDuration, &Unicorn::StartAggressive));
}

void Unicorn::FixedUpdate() {
  if (!myTransform) Init();
  if (isRunning) {
    Move(runSpeed);
    // The stopping zone reaches distanceToStop to either side of the point, so a single step has
    // to stay shorter than twice that, 1 unit by default, or the charge could jump over it.
    // StartBraking sets isBraking, so the braking below begins in the same physics step.
    if (Vector3::Distance(myTransform->position(), targetPoint) < distanceToStop) StartBraking();
  }
  if (isBraking) {
    if (WallAhead(direction, kStopReach)) {
      StopRoutine("Braking");
      StartIdle();
    }
    Move(brakingSpeed);
  }
  if (isWalking) {
    if (WallAhead(direction, kStopReach)) {
      StopRoutine("Walk");
      StartIdle();
    }
    Move(walkSpeed);
  }
}

void Unicorn::Move(float moveSpeed) {
  // Normalizing keeps the speed independent of how far away the hero stood. With a physics step of
  // 0.02 seconds and a speed of 5, each call moves 0.1 units.
  const Vector3 step = direction.normalized() * Time::fixedDeltaTime() * moveSpeed;
  if (rb) {
    rb->SetPosition(rb->position() + step);
    rb->WakeUp();  // a body that slept through the idle still has to feel the wall it runs into
  } else {
    myTransform->SetPosition(myTransform->position() + step);
  }
}

void Unicorn::OnCollisionEnter(Collision& collision) {
  if (collision.collider && collision.collider->GetComponent<Wall>()) StartIdle();
}

void Unicorn::SetTarget(Transform* t) {
  // A target once set is kept, so repeated contacts cannot restart the aggressive state in the
  // middle of a charge.
  if (target || !isAlive()) return;
  SetTargetImmediately(t);
  StartAggressive();
}

void Unicorn::Hit(int damage, BulletType) {
  if (!isAlive()) return;
  // When LoseLifes returns false, neither the hit animation nor the lives display follows.
  if (!LoseLifes(damage)) return;
  if (anim) anim->PlayHit();
  ShowLifes();
}

void Unicorn::Death() {
  Enemy::Death();
  if (unicornSFX) unicornSFX->StopRun();
  if (anim) anim->PlayDeath();
  if (unicornSFX) unicornSFX->PlayDeath();
  // A pending routine would otherwise start the next state on a dead unicorn.
  StopAllRoutines();
  isRunning = isBraking = isWalking = sawPlayer = false;
  SetEnabled(false);
}

void Unicorn::Rebirth() {
  Enemy::Rebirth();
  SetEnabled(true);
  if (anim) anim->ResetAllAnimations();
  // No state is started directly here; the radar is asked to look for the hero again.
  if (auto* radar = GetComponentInChildren<PlayerRadar>()) radar->Scan();
}

void Unicorn::Describe(Fields<Unicorn>& f) {
  f.Inherit<Enemy>();
  f("wallMask", &Unicorn::wallMask);
  f("idleStateDuration", &Unicorn::idleStateDuration);
  f("aggressiveStateDuration", &Unicorn::aggressiveStateDuration);
  f("brakingDuration", &Unicorn::brakingDuration);
  f("walkingDuration", &Unicorn::walkingDuration);
  f("brakingSpeed", &Unicorn::brakingSpeed);
  f("walkSpeed", &Unicorn::walkSpeed);
  f("runSpeed", &Unicorn::runSpeed);
  f("distanceToStop", &Unicorn::distanceToStop);
}

REGISTER_COMPONENT(Unicorn, "Unicorn");
