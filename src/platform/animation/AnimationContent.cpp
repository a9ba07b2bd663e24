// Animation as content: animator controllers in content/animators, and the animator by name.
#include <filesystem>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"

void Animator::Describe(Fields<Animator>& f) {
  f.Property("controller", &Animator::controller, &Animator::SetController);
  f("updateMode", &Animator::updateMode);
  f("speed", &Animator::speed);
  // Clip events call operations on the animator's own object: each must have a receiver there.
  f.Check([](Animator& a, const ReadContext& cx) {
    if (!a.controller()) return;
    for (const auto& clip : a.controller()->clips) {
      for (const AnimationEvent& e : clip->events) {
        bool received = false;
        for (const auto& c : a.gameObject().components()) received = received || c->HasOperation(e.functionName);
        if (!received) {
          cx.Sub("controller").Fail("the event '" + e.functionName + "' of clip '" + clip->name +
                                    "' has no receiver on '" + a.gameObject().name + "' (" + a.controller()->name + ")");
        }
      }
    }
  });
}

REGISTER_COMPONENT(Animator, "Animator");

namespace {
const bool kControllers = [] {
  Assets::RegisterKind<AnimatorController>("animators", [](const Json& spec, const std::string& name) {
    // Errors name the controller's file.
    return AnimatorController::FromJson(spec, (Assets::root() / "animators" / (name + ".json")).string());
  });
  return true;
}();
}  // namespace
