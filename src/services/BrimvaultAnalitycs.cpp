/*
 * Counts deaths, kills, shots and floors, and sends named events while useAnalitycs is on. Deaths
 * and kills are static and last until the statics are reset; shots and floors belong to the facade
 * object.
 */
#include "services/BrimvaultAnalitycs.h"

#include "core/flow/Loader.h"
#include "platform/analytics/Analytics.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticResets.h"

REGISTER_COMPONENT(TarrowickGD::BrimvaultAnalitycs, "BrimvaultAnalitycs");

RESET_STATICS(BrimvaultAnalitycs) {
  TarrowickGD::BrimvaultAnalitycs::isInitialized = false;
  TarrowickGD::BrimvaultAnalitycs::deathCount = 0;
  TarrowickGD::BrimvaultAnalitycs::enemiesKilled = 0;
}

namespace TarrowickGD {

void BrimvaultAnalitycs::Awake() {
  // When another facade holds the instance, the claim fails and this one leaves the flag alone.
  if (!instance.Claim(*this)) return;
  isInitialized = true;
}

void BrimvaultAnalitycs::OnDestroy() {
  // A rejected duplicate that is destroyed must not clear the flag of the registered facade.
  if (instance.Is(*this)) isInitialized = false;
}

void BrimvaultAnalitycs::RegisterPlayerDeath() {
  ++deathCount;
  if (useAnalitycs) Analytics::CustomEvent("Death");
}

void BrimvaultAnalitycs::RegisterTrainingCompleteEvent() {
  // The stored flag is set only when the event is sent: with useAnalitycs off nothing is marked,
  // so a later call with it on still reports.
  if (!useAnalitycs || Loader::LoadBool(PREF_KEY_TRAINING_COMPLETE, false)) return;
  Loader::SetBool(PREF_KEY_TRAINING_COMPLETE, true);
  Analytics::CustomEvent("Training complete");
}

void BrimvaultAnalitycs::RegisterSecondChanceClick() {
  if (useAnalitycs) Analytics::CustomEvent("Second Chanse click");
}

void BrimvaultAnalitycs::FloorPassed() {
  ++floorsPassed;
  if (useAnalitycs) Analytics::CustomEvent("Floor complete");
}

void BrimvaultAnalitycs::RegisterSaveAndGoHomeBtnClick() {
  if (useAnalitycs) Analytics::CustomEvent("Save and go home click");
}

}  // namespace TarrowickGD
