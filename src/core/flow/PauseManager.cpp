/*
 * Returns the pause state to running and drops the event's subscribers on a static reset, without
 * raising the event.
 */
#include "core/flow/PauseManager.h"

#include "platform/core/StaticResets.h"

RESET_STATICS(PauseManager) {
  PauseManager::paused = false;
  PauseManager::pausedEvent.Clear();
}
