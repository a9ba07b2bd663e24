/*
 * Drops rewards once per object and sends each off in a direction clear of walls. SpawnRewards
 * collects the free directions, picks entries from killProps and passes them to Spawn, which
 * creates the object and launches it. The two classes differ in the picking: KillReward rolls
 * every entry independently, so several or none may drop, while KillRewardMob makes one draw and
 * drops at most one.
 */
#include "progression/KillReward.h"

#include "dungeon/Wall.h"
#include "enemies/Directions.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/services/Random.h"
#include "progression/KillRewardController.h"

REGISTER_COMPONENT(KillReward, "KillReward");
REGISTER_COMPONENT(KillRewardMob, "KillRewardMob");

namespace {
/// A chance of exactly 100 always drops; otherwise a draw from 0 to 100 below the chance does.
bool Rolls(float chance) { return chance == 100.0f || Random::Range(0.0f, 100.0f) < chance; }
}  // namespace

void KillReward::Describe(Fields<KillReward>& f) {
  f("muzzle", &KillReward::muzzle);
  f("maxDistance", &KillReward::maxDistance);
  f("killProps", &KillReward::killProps);
}

void KillReward::Awake() {
  if (!muzzle) muzzle = &transform();
}

std::vector<Vector3> KillReward::GetAvailableDirections() const {
  const Vector3 origin = transform().position() + Vector3(0, kRaise, 0);
  std::vector<Vector3> free;
  for (const Vector3& d : Directions::EightDirections()) {
    // A direction counts as free when no wall lies within maxDistance; trigger colliders do not
    // block it.
    if (!Physics::Raycast(origin, d, maxDistance, Wall::maskValue(), QueryTriggerInteraction::Ignore)) free.push_back(d);
  }
  if (free.empty()) {
    Log::Error("Can not find any available directions.");
    // Keeps the list non-empty, which Spawn relies on when it indexes it; the reward is then
    // launched with a zero direction.
    free.push_back(Vector3::zero());
  }
  return free;
}

void KillReward::SpawnRewards() {
  if (alreadySpawned) return;
  // Set before any spawning, so repeated calls give nothing more.
  alreadySpawned = true;
  const std::vector<Vector3> directions = GetAvailableDirections();
  for (const KillRewartProperties& props : killProps) {
    if (Rolls(props.chance)) Spawn(props, directions);
  }
}

void KillRewardMob::SpawnRewards() {
  if (alreadySpawned) return;
  alreadySpawned = true;
  const std::vector<Vector3> directions = GetAvailableDirections();
  const float draw = Random::Range(0.0f, 100.0f);
  float sum = 0;
  for (const KillRewartProperties& props : killProps) {
    // Chances add up into consecutive bands: with 20 and 30, a draw of 10 picks the first entry,
    // 35 the second, and 70 drops nothing. Entries starting at a sum of 100 or more can't be
    // reached, so their order matters.
    sum += props.chance;
    if (draw < sum) {
      Spawn(props, directions);
      return;
    }
  }
}

void KillReward::Spawn(const KillRewartProperties& props, const std::vector<Vector3>& directions) {
  if (!props.pref) {
    Log::Error("{}: a kill reward entry has no template", gameObject().name);
    return;
  }
  // Drawn afresh for each reward, so two rewards may share a direction.
  const Vector3 direction = directions[static_cast<std::size_t>(Random::Range(0, static_cast<int>(directions.size())))];
  // Falls back to the object's own transform if muzzle is still unset, as it can be before Awake.
  const Transform& from = muzzle ? *muzzle : transform();
  GameObject* reward = Instantiate(*props.pref, from.position() + Vector3(0, kRaise, 0), Quaternion::identity());
  if (auto* controller = reward->GetComponent<KillRewardController>()) controller->Fly(direction);
}
