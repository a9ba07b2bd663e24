/*
 * Advances the enabled animators once per frame, then runs the added steps in the order they were
 * registered, so a step sees the animators' finished poses.
 */
#include "platform/animation/AnimationSubsystem.h"

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

namespace {
// Built on first use, so AddStep works from static initialisers in other files.
std::vector<std::function<void()>>& Steps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}
}  // namespace

void AnimationSubsystem::AddStep(std::function<void()> step) { Steps().push_back(std::move(step)); }

void AnimationSubsystem::Animate() {
  // A snapshot: events may enable, disable or destroy animators while the others run.
  std::vector<Ref<Animator>> animators(Animator::enabledAnimators().begin(), Animator::enabledAnimators().end());
  for (const Ref<Animator>& ref : animators) {
    Animator* a = ref.Get();
    // An earlier animator's events may have destroyed or disabled this one.
    if (!a || !a->isActiveAndEnabled() || a->IsDestroyPending()) continue;
    a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  for (const auto& step : Steps()) step();
}
