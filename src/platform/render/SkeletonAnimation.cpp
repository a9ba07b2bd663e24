/*
 * Keeps one process-wide list of enabled skeletons, chooses the skin each shows and moves their
 * play clocks. Enabling a component adds it to the list, and disabling or destroying it takes it
 * out; a step registered during static initialisation walks the list and advances the live entries
 * by the frame's delta time. The chosen skin is held as an index, set by name from SetSkin or from
 * content and range-checked by current() whenever it is read.
 */
#include "platform/render/SkeletonAnimation.h"

#include <algorithm>

#include "platform/animation/AnimationSubsystem.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Log.h"

namespace {
std::vector<SkeletonAnimation*>& Registry() {
  // Never freed: components may outlive the end of main (a static runtime), and unregister here.
  static auto* skeletons = new std::vector<SkeletonAnimation*>();
  return *skeletons;
}
// skinName returns a reference, so its no-skin answer must outlive the call.
const std::string kNoSkin;
}  // namespace

// Erasing a pointer that OnDisable already removed does nothing, so both may run.
SkeletonAnimation::~SkeletonAnimation() { std::erase(Registry(), this); }
void SkeletonAnimation::OnEnable() { Registry().push_back(this); }
void SkeletonAnimation::OnDisable() { std::erase(Registry(), this); }
const std::vector<SkeletonAnimation*>& SkeletonAnimation::enabledSkeletons() { return Registry(); }

// skins is public and may be empty or shrink, so the index is checked at each use; with no skins
// the initial 0 gives null. Reordering skins changes which one the index shows.
const SkeletonSkin* SkeletonAnimation::current() const {
  return skin_ >= 0 && skin_ < static_cast<int>(skins.size()) ? &skins[static_cast<std::size_t>(skin_)] : nullptr;
}

const std::string& SkeletonAnimation::skinName() const {
  const SkeletonSkin* s = current();
  return s ? s->name : kNoSkin;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
  for (std::size_t i = 0; i < skins.size(); ++i) {
    if (skins[i].name == name) {
      skin_ = static_cast<int>(i);
      return true;
    }
  }
  Log::Error("Skeleton on '{}' has no skin '{}'; keeping '{}'", gameObject().name, name, skinName());
  return false;
}

// Restarts the clock even when that animation is already playing.
void SkeletonAnimation::SetAnimation(std::string name, bool loop) {
  animation_ = std::move(name);
  loop_ = loop;
  time_ = 0;
}

SkeletonAnimation::DrawnSprite SkeletonAnimation::drawnSprite() const {
  const SkeletonSkin* s = current();
  if (!s) return {nullptr, color};
  return {s->sprite, s->tint * color};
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
        // self is a bare pointer, so the component must stay at its address until the deferred
        // list runs. The name and context are captured by value because this call's locals are
        // gone by then. With duplicate names the first wins, as in SetSkin.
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

REGISTER_COMPONENT(SkeletonAnimation, "SkeletonAnimation");

namespace {
// Skeletons play on the scaled clock, after the animators.
const bool kAdvanceSkeletons = [] {
  AnimationSubsystem::AddStep([] {
    // Walks a copy, so a change to the registry cannot invalidate the loop; each entry is checked
    // again before it advances.
    std::vector<Ref<SkeletonAnimation>> skeletons(SkeletonAnimation::enabledSkeletons().begin(),
                                                  SkeletonAnimation::enabledSkeletons().end());
    for (const Ref<SkeletonAnimation>& ref : skeletons) {
      if (SkeletonAnimation* s = ref.Get(); s && s->isActiveAndEnabled()) s->Advance(Time::deltaTime());
    }
  });
  return true;
}();
}  // namespace
