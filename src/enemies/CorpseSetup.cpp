/*
 * Runs a callback one frame later, as a named routine of the wrapper.
 */
#include "enemies/CorpseSetup.h"

namespace CorpseSetup {

namespace {
// Taken by value, so the coroutine still owns the callback after the wait.
Routine AfterAFrame(std::function<void()> setup) {
  co_await ::NextFrame{};
  setup();
}
}  // namespace

void RestoreNextFrame(Component& wrapper, std::function<void()> setup) {
  wrapper.StartRoutine("CorpseSetup", AfterAFrame(std::move(setup)));
}

}  // namespace CorpseSetup
