#pragma once
// The corpse set-up of the animator wrappers. An enemy's object goes off when its room goes dark and on
// again when the hero comes back, which resets its animators to their living defaults; each wrapper,
// when it is enabled, puts a dead enemy's corpse pose back instead.
#include <functional>

#include "platform/core/Component.h"

namespace CorpseSetup {

/// Runs `setup` one frame from now as a routine of `wrapper` named "CorpseSetup", once the animators
/// reset by the reactivation have settled. Switching the object off again before then drops it.
void RestoreNextFrame(Component& wrapper, std::function<void()> setup);

}  // namespace CorpseSetup
