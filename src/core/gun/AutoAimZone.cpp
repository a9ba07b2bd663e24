/*
 * Chooses what the hero's gun aims at. Trigger notices keep a pool of target and collider pairs;
 * GetNearDirection has GetNear prune the pool and pick from it, then moves the one marker and
 * returns the direction. Range, life and sight are tested afresh at each choice, and only the last
 * marked target is remembered between calls. Under web control the notices are ignored, so the
 * pool does not grow.
 */
#include "core/gun/AutoAimZone.h"

#include <algorithm>
#include <cmath>

#include "core/gun/EnemyAimHighlighter.h"
#include "core/input/InputControl.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyNew.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progression/SaveMeSystem.h"

namespace {
bool WebControl() { return InputControl::instance && InputControl::instance->isWebControl(); }

// Covers both enemy classes, which share no lookup here; an object with neither counts as not
// alive.
bool IsAliveTarget(const Transform& t) {
  if (auto* e = t.gameObject().GetComponent<Enemy>()) return e->isAlive();
  if (auto* e = t.gameObject().GetComponent<Brimvault::Enemies::EnemyNew>()) return e->isAlive();
  return false;
}
}  // namespace

void AutoAimZone::Describe(Fields<AutoAimZone>& f) {
  f("wallMask", &AutoAimZone::wallMask);
  f("aimHighlighterPref", &AutoAimZone::aimHighlighterPref);
}

void AutoAimZone::Awake() {
  if (auto* sphere = GetComponent<SphereCollider>()) {
    const Vector3 s = transform().lossyScale();
    // Takes the world radius from the largest axis, ignoring sign: a radius of 2 at scale (1, -3,
    // 2) gives 6. It is worked out once, so later scaling is not followed, and without a sphere it
    // stays 0.
    radius = sphere->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
  if (aimHighlighterPref) {
    aimHighlighter = Instantiate(*aimHighlighterPref);
    aimHighlighter->Deactivate();
  }
}

Transform* AutoAimZone::TargetOf(Collider& other) {
  if (auto* e = other.GetComponentInParent<Enemy>()) return &e->transform();
  if (auto* e = other.GetComponentInParent<Brimvault::Enemies::EnemyNew>()) return &e->transform();
  return nullptr;
}

void AutoAimZone::OnTriggerEnter(Collider& other) {
  if (WebControl()) return;
  Transform* t = TargetOf(other);
  if (!t) return;
  // Compared by collider, not by enemy: when one of two hit boxes leaves, the other's entry keeps
  // the enemy in the pool.
  const bool listed = std::ranges::any_of(targetsPool, [&](const Entry& e) { return e.collider.Get() == &other; });
  if (!listed) targetsPool.push_back({t, &other});
}

void AutoAimZone::OnTriggerExit(Collider& other) {
  if (WebControl()) return;
  auto it = std::ranges::find_if(targetsPool, [&](const Entry& e) { return e.collider.Get() == &other; });
  if (it != targetsPool.end()) targetsPool.erase(it);
}

void AutoAimZone::ClearPool() {
  std::erase_if(targetsPool, [](const Entry& e) {
    return !e.target || !e.collider || !e.collider->isActiveAndEnabled();
  });
}

Transform* AutoAimZone::GetNear() {
  // Has to come before the loop, which uses each entry's target without testing it.
  ClearPool();
  const Vector3 centre = transform().position();
  Transform* best = nullptr;
  float bestDistance = 1000;
  for (const Entry& entry : targetsPool) {
    Transform* t = entry.target.Get();
    const float distance = Vector3::Distance(centre, t->position());
    if (distance > radius || !IsAliveTarget(*t)) continue;
    // Sight is tested level with the centre, while range uses the true distance. From (0, 1, 0) to
    // a target at (3, 5, 4) the distance is about 6.4, but the ray is 5 long.
    const Vector3 flat(t->position().x, centre.y, t->position().z);
    const Vector3 toTarget = flat - centre;
    if (Physics::Raycast(centre, toTarget.normalized(), toTarget.magnitude(), wallMask)) continue;
    // Strictly nearer wins, so of two equally distant targets the earlier entry stays chosen. The
    // starting value of 1000 is also a ceiling on the distance.
    if (bestDistance > distance) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

Vector3 AutoAimZone::GetNearDirection() {
  Transform* chosen = GetNear();
  // The old target is switched off before the new one is switched on. Both share one marker, so
  // the reverse order would hide it again.
  if (lastFoundedNearestEnemy && lastFoundedNearestEnemy.Get() != chosen) {
    SwitchHighlighter(lastFoundedNearestEnemy.Get(), false);
  }
  if (!chosen) {
    lastFoundedNearestEnemy = nullptr;
    return Vector3::zero();
  }
  SwitchHighlighter(chosen, true);
  lastFoundedNearestEnemy = chosen;
  // Keeps the height difference, unlike the level ray of the sight test.
  return (chosen->position() - transform().position()).normalized();
}

void AutoAimZone::SwitchHighlighter(Transform* target, bool on) {
  if (!target || !aimHighlighter) return;
  Transform* point = nullptr;
  if (auto* e = target->gameObject().GetComponent<Enemy>()) {
    point = e->GetHighlighterPoint();
  } else if (auto* e = target->gameObject().GetComponent<Brimvault::Enemies::EnemyNew>()) {
    point = e->GetHighlighterPoint();
  } else {
    return;
  }
  // While SaveMeSystem is active the marker is hidden, though GetNearDirection still returns its
  // direction.
  if (!on || SaveMeSystem::isActive) {
    aimHighlighter->Deactivate();
  } else {
    aimHighlighter->Activate(point);
  }
}

REGISTER_COMPONENT(AutoAimZone, "AutoAimZone");
