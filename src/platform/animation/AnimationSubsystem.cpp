#include "platform/animation/AnimationSubsystem.h"

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Time.h"

void AnimationSubsystem::Animate() {
  // A snapshot: events may enable, disable or destroy animators while the others run.
  std::vector<Ref<Animator>> animators(Animator::enabledAnimators().begin(), Animator::enabledAnimators().end());
  for (const Ref<Animator>& ref : animators) {
    Animator* a = ref.Get();
    if (!a || !a->isActiveAndEnabled() || a->IsDestroyPending()) continue;
    a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  std::vector<Ref<SkeletonAnimation>> skeletons(SkeletonAnimation::enabledSkeletons().begin(),
                                                SkeletonAnimation::enabledSkeletons().end());
  for (const Ref<SkeletonAnimation>& ref : skeletons) {
    if (SkeletonAnimation* s = ref.Get(); s && s->isActiveAndEnabled()) s->Advance(Time::deltaTime());
  }
}
