#pragma once
// One frame of the walk that the angry brain and the slowboat share: straight at the hero while it is
// farther than `minMoveDistance`, away from it on a random bearing for a while once it comes nearer, with
// the shot timer running in both. The kinds differ in how far the bearing may turn and in how long a
// back-off lasts; each calls this from its own `Update` after its own test of whether it acts at all.
#include "enemies/GroundBearing.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"

/// `s` has the twins' run-time fields (`deltaTime`, `rb`, `isRandomWalk`, `rWalkTimer`, `distance`,
/// `direction`, `myTransform`, `target`, `minMoveDistance`) and their `ShotTimer` and `Move`.
/// `walkLength` is the length of the back-off under way; `onBackOffStart` runs when one begins, after its
/// bearing is drawn (the slowboat draws its length there).
template <class Shooter, class OnBackOffStart>
void BackOffStep(Shooter& s, float maxTurnDegrees, float walkLength, OnBackOffStart onBackOffStart) {
  s.deltaTime = Time::deltaTime();
  s.rb->SetVelocity(Vector3::zero());
  if (s.isRandomWalk) {
    s.rWalkTimer += s.deltaTime;
    if (s.rWalkTimer >= walkLength) s.isRandomWalk = false;  // this frame still moves
    // During a back-off `distance` keeps the value measured when it began.
    s.ShotTimer();
    s.Move();
    return;
  }
  const Vector3 at = s.myTransform->position();
  s.distance = Vector3::Distance(s.target->position(), at);
  if (s.distance <= s.minMoveDistance) {
    s.direction = TurnedAtRandom(-(s.target->position() - at), maxTurnDegrees);
    onBackOffStart();
    s.rWalkTimer = 0;
    s.isRandomWalk = true;
    return;  // no move this frame
  }
  s.ShotTimer();
  s.direction = s.target->position() - at;
  s.Move();
}
