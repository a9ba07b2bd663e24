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
  if (Transform* t = TargetOf(other)) targetsPool.emplace_back(t);
}

void AutoAimZone::OnTriggerExit(Collider& other) {
  if (WebControl()) return;
  Transform* t = TargetOf(other);
  if (!t) return;
  for (auto it = targetsPool.begin(); it != targetsPool.end(); ++it) {
    if (it->Get() == t) {
      targetsPool.erase(it);
      return;
    }
  }
}

void AutoAimZone::ClearPool() {
  const Vector3 centre = transform().position();
  std::erase_if(targetsPool, [&](const Ref<Transform>& t) {
    return !t || Vector3::Distance(centre, t->position()) > radius;
  });
}

Transform* AutoAimZone::GetNear() {
  ClearPool();
  const Vector3 centre = transform().position();
  Transform* best = nullptr;
  float bestDistance = 1000;
  for (const Ref<Transform>& ref : targetsPool) {
    Transform* t = ref.Get();
    if (!t || !IsAliveTarget(*t)) continue;
    const Vector3 flat(t->position().x, centre.y, t->position().z);
    const Vector3 toTarget = flat - centre;
    if (Physics::Raycast(centre, toTarget.normalized(), toTarget.magnitude(), wallMask)) continue;
    const float distance = Vector3::Distance(centre, t->position());
    if (bestDistance > distance) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

Vector3 AutoAimZone::GetNearDirection() {
  Transform* chosen = GetNear();
  if (lastFoundedNearestEnemy && lastFoundedNearestEnemy.Get() != chosen) {
    SwitchHighlighter(lastFoundedNearestEnemy.Get(), false);
  }
  if (!chosen) {
    lastFoundedNearestEnemy = nullptr;
    return Vector3::zero();
  }
  SwitchHighlighter(chosen, true);
  lastFoundedNearestEnemy = chosen;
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
  if (!on || SaveMeSystem::isActive) {
    aimHighlighter->Deactivate();
  } else {
    aimHighlighter->Activate(point);
  }
}

REGISTER_COMPONENT(AutoAimZone, "AutoAimZone");
