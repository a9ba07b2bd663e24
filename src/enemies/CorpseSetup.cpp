#include "enemies/CorpseSetup.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace CorpseSetup {

namespace {
Routine AfterAFrame(std::function<void()> setup) {
  co_await ::NextFrame{};
  setup();
}
}  // namespace

void RestoreNextFrame(Component& wrapper, std::function<void()> setup) {
  wrapper.StartRoutine("CorpseSetup", AfterAFrame(std::move(setup)));
}

void SwapAnimators(bool dead, GameObject* living, Animator* corpse) {
  if (living) living->SetActive(!dead);
  if (corpse) {
    corpse->gameObject().SetActive(dead);
    corpse->SetBool("already_dead", dead);
  }
}

}  // namespace CorpseSetup
