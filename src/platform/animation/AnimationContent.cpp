// Animation as content: animator controllers in content/animators, and the animator and the skeleton
// stand-in by name.
#include <filesystem>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"

void Animator::Describe(Fields<Animator>& f) {
  f.Property("controller", &Animator::controller, &Animator::SetController);
  f("updateMode", &Animator::updateMode);
  f("speed", &Animator::speed);
}

void SkeletonSkin::Describe(Fields<SkeletonSkin>& f) {
  f("name", &SkeletonSkin::name);
  f("sprite", &SkeletonSkin::sprite);
  f("tint", &SkeletonSkin::tint);
}

void SkeletonAnimation::Describe(Fields<SkeletonAnimation>& f) {
  f("skins", &SkeletonAnimation::skins);
  f("color", &SkeletonAnimation::color);
  f("timeScale", &SkeletonAnimation::timeScale);
  f.Custom(
      "skin",
      [](SkeletonAnimation& s, const Json& j, ReadContext& cx) {
        std::string name;
        ReadValue(j, name, cx);
        // Checked once the file is read: the skins may come after this field, or from a template.
        SkeletonAnimation* self = &s;
        const ReadContext at = cx;
        cx.deferred->push_back([self, name, at] {
          for (std::size_t i = 0; i < self->skins.size(); ++i) {
            if (self->skins[i].name == name) {
              self->skin_ = static_cast<int>(i);
              return;
            }
          }
          at.Fail("there is no skin '" + name + "'");
        });
      },
      [](const SkeletonAnimation& s, SkeletonAnimation& d, CopyContext&) { d.skin_ = s.skin_; });
  f.Custom(
      "animation", [](SkeletonAnimation& s, const Json& j, ReadContext& cx) { ReadValue(j, s.animation_, cx); },
      [](const SkeletonAnimation& s, SkeletonAnimation& d, CopyContext&) { d.animation_ = s.animation_; });
  f.Custom(
      "loop", [](SkeletonAnimation& s, const Json& j, ReadContext& cx) { ReadValue(j, s.loop_, cx); },
      [](const SkeletonAnimation& s, SkeletonAnimation& d, CopyContext&) { d.loop_ = s.loop_; });
}

REGISTER_COMPONENT(Animator, "Animator");
REGISTER_COMPONENT(SkeletonAnimation, "SkeletonAnimation");

namespace {
const bool kControllers = [] {
  Assets::RegisterKind<AnimatorController>("animators", [](const Json& spec, const std::string& name) {
    // Errors name the controller's file.
    return AnimatorController::FromJson(spec, (Assets::root() / "animators" / (name + ".json")).string());
  });
  return true;
}();
}  // namespace
