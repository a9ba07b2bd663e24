/*
 * Removes or hides the component's own object through one shared helper, which chooses by the
 * destroy flag. One component acts on a timer, the other checks once in Start.
 */
#include "core/effects/Deactivators.h"

#include "core/flow/GameManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

REGISTER_COMPONENT(DeactivateAfterTime, "DeactivateAfterTime");
REGISTER_COMPONENT(Brimvault::DeactivateOnTutorial, "DeactivateOnTutorial");

namespace {

void TakeAway(Component& self, bool destroy) {
  if (destroy) {
    Destroy(&self.gameObject());
  } else {
    self.gameObject().SetActive(false);
  }
}

}  // namespace

void DeactivateAfterTime::OnEnable() { Invoke("Work", time, [this] { Work(); }); }

// Cancelling here gives each enabling the full wait: with time 3, switching off after 1 s and on
// again waits 3 s more.
void DeactivateAfterTime::OnDisable() { CancelInvoke(); }

void DeactivateAfterTime::Work() { TakeAway(*this, destroy); }

namespace Brimvault {

void DeactivateOnTutorial::Start() {
  if (GameManager::isItTutorial()) TakeAway(*this, destroy);
}

}  // namespace Brimvault
