#include "progression/SaveMeSystem.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(SaveMeSystem, "SaveMeSystem");

void SaveMeSystem::Awake() {
  if (instance) {
    Destroy(this);
    return;
  }
  instance = this;
}

void SaveMeSystem::Start() { SetActive(false); }

void SaveMeSystem::SetActive(bool state) {
  isActive = state;
  if (!state) shotWasDone = false;
}

void SaveMeSystem::Shot() {
  if (shotWasDone) return;
  shotWasDone = true;
  alreadyUsed = true;
}
