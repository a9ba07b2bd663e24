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
