/*
 * Overrides the base exit's chain: the floor check is dropped, the tube's object is switched on
 * before it is started, and the end skips the popup to finish the tutorial directly.
 */
#include "core/exits/ExitRoomTutorial.h"

#include "core/exits/Sucker.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/services/Prefs.h"
#include "services/BrimvaultAnalitycs.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(ExitRoomTutorial, "ExitRoomTutorial");

void ExitRoomTutorial::Activate() {
  if (!isActivated) TryToTransitNextFloor();
}

void ExitRoomTutorial::TryToTransitNextFloor() {
  isActivated = true;
  SFXManager::PlayInteractSFX();
  outSucker->gameObject().SetActive(true);
  SubscribeToTube();
  outSucker->makeIn();
}

void ExitRoomTutorial::OnGoneIn() {
  UnsubscribeFromTube();
  SaveStuff();
  LoadHomeScene();
  Prefs::SetInt(PREF_KEY_TUTOR_COMPLETE, 1);
  using TarrowickGD::BrimvaultAnalitycs;
  // Reporting is optional: without ready analytics the tutorial is still stored as done.
  if (BrimvaultAnalitycs::isInitialized && BrimvaultAnalitycs::instance) {
    BrimvaultAnalitycs::instance->RegisterTrainingCompleteEvent();
  }
}
