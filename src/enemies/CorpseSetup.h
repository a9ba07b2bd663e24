#pragma once
// The corpse set-up of the animator wrappers. An enemy's object goes off when its room goes dark and on
// again when the hero comes back, which resets its animators to their living defaults; each wrapper,
// when it is enabled, puts a dead enemy's corpse pose back instead.
#include <functional>

#include "platform/core/Component.h"

class Animator;

namespace CorpseSetup {

/// Runs `setup` one frame from now as a routine of `wrapper` named "CorpseSetup", once the animators
/// reset by the reactivation have settled. Switching the object off again before then drops it.
void RestoreNextFrame(Component& wrapper, std::function<void()> setup);

/// The set-up of the wrappers that swap a living animator for a corpse one: when dead the living
/// animator's object off, the corpse animator's object on and its bool "already_dead" true; when alive
/// the reverse and "already_dead" false. Either may be empty.
void SwapAnimators(bool dead, GameObject* living, Animator* corpse);

}  // namespace CorpseSetup
