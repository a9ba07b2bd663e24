/*
 * Drives a tank that waits until its target shares its row or column, then moves sideways out of
 * that line, and now and then stops to attack. Update counts toward the next attack and either
 * continues a move or looks for a new one. Attack turns to the target and holds the tank for the
 * length of the clip, while Shot releases the volley and ends the move. On death, mines fly off in
 * directions free of walls.
 */
#include "enemies/tank/Tank.h"

#include <vector>

#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "enemies/Directions.h"
#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "enemies/tank/TankAnimController.h"
#include "enemies/tank/TankMine.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "progression/SaveMeSystem.h"

void Tank::Describe(Fields<Tank>& f) {
  f.Inherit<Enemy>();
  f("maxShotDistance", &Tank::maxShotDistance);
  f("minMoveDistance", &Tank::minMoveDistance);
  f("shootingPeriod", &Tank::shootingPeriod);
  f("muzzle", &Tank::muzzle);
  f("bulletPref", &Tank::bulletPref);
  f("playerRadar", &Tank::playerRadar);
  f("wallMask", &Tank::wallMask);
  f("minePref", &Tank::minePref);
  f("corridorWidth", &Tank::corridorWidth);
  f("maxMineDistance", &Tank::maxMineDistance);
  f("minWalkDistance", &Tank::minWalkDistance);
  f("maxWalkDistance", &Tank::maxWalkDistance);
  f("anim", &Tank::anim);
  f("deathSFX", &Tank::deathSFX);
  f("hitSFX", &Tank::hitSFX);
  // The playerRadar is not demanded here, since Rebirth tests it before use.
  f.Check([](Tank& t, const ReadContext& cx) {
    if (!t.bulletPref) cx.Sub("bulletPref").Fail("a tank needs its bullet template");
    if (!t.minePref) cx.Sub("minePref").Fail("a tank needs its mine template");
    if (!t.muzzle) cx.Sub("muzzle").Fail("a tank needs a muzzle");
    if (!t.anim) cx.Sub("anim").Fail("a tank needs its animator wrapper");
  });
}

void Tank::Init() {
  curLifes = lifes;
  rb = GetComponent<Rigidbody>();
  timer = 0;
  isMoving = isAttacking = false;
  // Half the width lies on each side: a corridorWidth of 4 gives 2, so a tank at x 10 has a hero
  // in its column between 8 and 12, edges excluded.
  halfCor = corridorWidth * 0.5f;
}

Vector3 Tank::RayOrigin() const { return transform().position() + Vector3(0, kRayHeight, 0); }

void Tank::Update() {
  // The timer stands still during an attack as well, so the next period starts counting when the
  // attack is over.
  if (!target || !isAlive() || isAttacking) return;
  deltaTime = Time::deltaTime();
  if (rb) rb->SetVelocity(Vector3::zero());

  timer += deltaTime;
  if (timer >= shootingPeriod) {
    if (Vector3::Distance(transform().position(), target->position()) < maxShotDistance) Attack();
    // Reset even when the hero was out of range or behind a wall, so the next try comes a full
    // period later.
    timer = 0;
  }
  if (isMoving) {
    Move();
  } else {
    CorridorCheck();
  }
}

void Tank::CorridorCheck() {
  if (!target) return;
  const Vector3 me = transform().position();
  const Vector3 hero = target->position();
  bool inColumn = hero.x > me.x - halfCor && hero.x < me.x + halfCor;
  bool inRow = hero.z > me.z - halfCor && hero.z < me.z + halfCor;
  if (!inColumn && !inRow) return;
  if (inColumn && inRow) {
    // Even odds: 0 keeps the row test, 1 the column test.
    const bool column = Random::Range(0, 2) == 1;
    inColumn = column;
    inRow = !column;
  }
  // This distance stands when neither ray in StartMove meets a wall; a wall far enough away
  // replaces it.
  walkDistance = Random::Range(minMoveDistance, maxWalkDistance);
  if (inColumn) {
    // The move crosses the shared line: left or right out of a column, forward or back out of a
    // row.
    StartMove(Vector3::left(), Vector3::right(), minWalkDistance);
  } else {
    StartMove(Vector3::forward(), Vector3::back(), minWalkDistance + 2);
  }
}

// Chooses between two opposite directions. One with a wall nearer than minWallDistance is closed;
// if both are open the odds are even. With both closed the tank stays put, and Update tries again
// next frame.
void Tank::StartMove(const Vector3& first, const Vector3& second, float minWallDistance) {
  const Vector3 from = RayOrigin();
  bool firstAllowed = true;
  RaycastHit hit;
  if (Physics::Raycast(from, first, hit, maxWalkDistance, wallMask)) {
    if (hit.distance < minWallDistance) {
      firstAllowed = false;
    } else {
      // Leaves two units before the wall: with the wall 7 units away and minWalkDistance 2, the
      // walk is between 2 and 5.
      walkDistance = Random::Range(minWalkDistance, hit.distance - 2);
    }
  }
  Vector3 direction;
  if (Physics::Raycast(from, second, hit, maxWalkDistance, wallMask)) {
    if (hit.distance < minWallDistance) {
      if (!firstAllowed) {
        isMoving = false;
        return;
      }
      direction = first;
    } else {
      // Both rays hit: this second one sets the distance, whichever way the tank goes.
      walkDistance = Random::Range(minWalkDistance, hit.distance - 2);
      direction = firstAllowed && Random::Range(0, 2) == 0 ? first : second;
    }
  } else {
    direction = firstAllowed && Random::Range(0, 2) == 0 ? first : second;
  }
  moveDirection = direction;
  isMoving = true;
}

void Tank::Move() {
  anim->TurnTo(moveDirection);
  anim->PlayWalk();
  const float step = speed * deltaTime;
  curWalkDistance += step;
  // The step that would pass the limit is not made. With steps of 0.5 and a walkDistance of 2,
  // four steps are taken and the fifth call ends the move.
  if (curWalkDistance > walkDistance) {
    isMoving = false;
    curWalkDistance = 0;
    anim->PlayIdle();
    return;
  }
  if (rb) rb->MovePosition(rb->position() + moveDirection.normalized() * step);
}

void Tank::Attack() {
  if (!target) return;
  const Vector3 from = muzzle->position();
  // A move still under way goes on along this, toward the hero, unless a shot ends it.
  moveDirection = target->position() - from;
  anim->TurnTo(moveDirection);
  // The ray ends at the target, so walls behind the hero do not block the attack. When it is
  // blocked, the tank has turned but does not attack.
  if (Physics::Raycast(from, moveDirection, moveDirection.magnitude(), wallMask) || SaveMeSystem::isActive) {
    return;
  }
  anim->PlayAttack();
  StartRoutine("AttackAsync", AttackAsync());
}

Routine Tank::AttackAsync() {
  // Update returns early while this is set, so the tank neither moves nor counts time until the
  // clip's length has passed.
  isAttacking = true;
  co_await Seconds{anim->GetAttackTIme()};
  isAttacking = false;
}

// Fires in eight fixed directions, wherever the target stands. Clearing the walked distance lets
// the next move count from zero.
void Tank::Shot() {
  const Vector3 from = muzzle->position();
  for (const Vector3& d : Directions::EightDirections()) {
    Instantiate(*bulletPref, from, Quaternion::identity())->Shot(d, from);
  }
  Log::Info("{} fires a volley of 8", gameObject().name);
  curWalkDistance = 0;
  isMoving = false;
  anim->PlayIdle();
}

void Tank::Hit(int damage, BulletType type) {
  if (!TakeHit(damage, type)) return;
  anim->PlayHit();
  PlaySFX(hitSFX);
  ShowLifes();
}

void Tank::Death() {
  Enemy::Death();
  anim->PlayDeath();
  ShotMines();
  PlaySFX(deathSFX);
}

// The diagonals are about 1.41 long rather than 1, and Fly receives them at that length.
std::array<Vector3, 8> Tank::MineDirections() {
  return {Vector3(-1, 0, 0), Vector3(-1, 0, 1), Vector3(0, 0, 1), Vector3(1, 0, 1),
          Vector3(1, 0, 0),  Vector3(1, 0, -1), Vector3(0, 0, -1), Vector3(-1, 0, -1)};
}

void Tank::ShotMines() {
  if (!minePref) return;
  const Vector3 from = RayOrigin();
  std::vector<Vector3> free;
  for (const Vector3& d : MineDirections()) {
    // A wall within maxMineDistance rules a direction out.
    if (!Physics::Raycast(from, d, maxMineDistance, wallMask)) free.push_back(d);
  }
  if (free.empty()) return;
  int count = 1;
  if (free.size() >= 3) {
    const float r = Random::Range(0.0f, 100.0f);
    // Half the rolls give three mines, 30 in 100 give two and the rest one; a roll of 65 gives
    // two. Three or more free directions are needed for this, so the loop below cannot run out of
    // them.
    count = r < 50 ? 3 : r < 80 ? 2 : 1;
  }
  RoomObj* roomObj = GetComponent<RoomObj>();
  Room* room = roomObj ? roomObj->OwnerRoom() : nullptr;
  for (int i = 0; i < count; ++i) {
    // Each mine takes a direction of its own.
    const int pick = Random::Range(0, static_cast<int>(free.size()));
    TankMine* mine = Instantiate(*minePref, transform().position(), Quaternion::identity());
    // Under the room, the mine does not depend on the tank's own object.
    if (room) mine->transform().SetParent(&room->transform());
    mine->Fly(free[pick]);
    free.erase(free.begin() + pick);
  }
}

void Tank::Rebirth() {
  Enemy::Rebirth();
  isAttacking = false;
  if (playerRadar) playerRadar->Scan();
  anim->PlayRebirth();
  // A pause left from before the death would otherwise end later and clear isAttacking in the
  // middle of a new attack. Stopping it skips its last line, which is why the flag is cleared by
  // hand above.
  StopRoutine("AttackAsync");
}

REGISTER_COMPONENT(Tank, "Tank");
