/*
 * Shows damage numbers from a fixed set of objects that are reused rather than made for each hit.
 * DamageHit::Play takes the first entry that is not active, and DamageHitAnim::Play sets its text,
 * switches it on and schedules the hiding. Switching off is also what frees a number, so the
 * active state is the only record of which ones are in use.
 */
#include "core/effects/DamageHit.h"

#include "platform/animation/Animator.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

REGISTER_COMPONENT(DamageHitAnim, "DamageHitAnim");
REGISTER_COMPONENT(DamageHit, "DamageHit");
REGISTER_COMPONENT(DamageHit_Pool, "DamageHit_Pool");
REGISTER_COMPONENT(Pool, "Pool");

namespace {

void SwitchOff(const std::vector<Ref<DamageHitAnim>>& values) {
  for (const Ref<DamageHitAnim>& v : values) {
    if (v) v->gameObject().SetActive(false);
  }
}

DamageHitAnim* FirstFree(const std::vector<Ref<DamageHitAnim>>& values) {
  for (const Ref<DamageHitAnim>& v : values) {
    if (v && !v->gameObject().activeInHierarchy()) return v.Get();
  }
  return nullptr;
}

}  // namespace

// Drops the pending hide when the number is switched off early; left running, it could fire during
// the next use and cut that one short.
void DamageHitAnim::OnDisable() { CancelInvoke(); }

void DamageHitAnim::Play(const std::string& textValue) {
  // Looked up on first use when content leaves it empty, then kept for later plays.
  if (!animator) animator = GetComponent<Animator>();
  if (value) value->text = textValue;
  gameObject().SetActive(true);
  if (animator) animator->SetTrigger("play");
  Invoke("Deactivate", deactivateTime, [this] { Deactivate(); });
}

void DamageHitAnim::Deactivate() { gameObject().SetActive(false); }

void DamageHitAnim::Describe(Fields<DamageHitAnim>& f) {
  f("value", &DamageHitAnim::value);
  f("deactivateTime", &DamageHitAnim::deactivateTime);
  f("animator", &DamageHitAnim::animator);
  f.Bind("Deactivate", &DamageHitAnim::Deactivate);
}

void DamageHit::Awake() { DeactivateAll(); }

void DamageHit::Play(int damage) {
  DamageHitAnim* free = GetAvailable();
  // With three numbers all showing, a fourth hit is only logged: a number on screen is not taken
  // over.
  if (!free) {
    Log::Error(kNoFreeNumber);
    return;
  }
  free->Play(std::to_string(damage));
}

DamageHitAnim* DamageHit::GetAvailable() const { return FirstFree(values); }

void DamageHit::DeactivateAll() { SwitchOff(values); }

void DamageHit_Pool::Awake() { SwitchOff(values); }

DamageHitAnim* DamageHit_Pool::GetAvailable() const { return FirstFree(values); }

// Returns the copies in the order they were made; a poolCount of zero or less gives an empty list.
std::vector<GameObject*> Pool::CreatePool(const GameObject& pref, int poolCount, Transform* parent) {
  std::vector<GameObject*> made;
  for (int i = 0; i < poolCount; ++i) {
    GameObject* copy = Instantiate(pref, parent);
    copy->SetActive(false);
    made.push_back(copy);
  }
  return made;
}

std::vector<DamageHit*> Pool::CreatePool(const DamageHit& pref, int poolCount, Transform* parent) {
  std::vector<DamageHit*> made;
  for (int i = 0; i < poolCount; ++i) {
    DamageHit* copy = Instantiate(pref, parent);
    copy->gameObject().SetActive(false);
    made.push_back(copy);
  }
  return made;
}
