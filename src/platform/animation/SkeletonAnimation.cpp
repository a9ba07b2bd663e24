/*
 * Holds what a skeleton shows, a skin chosen by index plus an animation name, loop flag and time,
 * and gives out the sprite to draw with its tinted colour. Enabled components also sit in one
 * shared list, in the order they were enabled.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
std::vector<SkeletonAnimation*>& Registry() {
  // Never freed: components may outlive the end of main (a static runtime), and unregister here.
  static auto* skeletons = new std::vector<SkeletonAnimation*>();
  return *skeletons;
}
// Lets skinName return a reference when no skin is chosen.
const std::string kNoSkin;
}  // namespace

// Covers destruction without an earlier OnDisable; erasing an absent pointer changes nothing.
SkeletonAnimation::~SkeletonAnimation() { std::erase(Registry(), this); }
void SkeletonAnimation::OnEnable() { Registry().push_back(this); }
void SkeletonAnimation::OnDisable() { std::erase(Registry(), this); }
const std::vector<SkeletonAnimation*>& SkeletonAnimation::enabledSkeletons() { return Registry(); }

const SkeletonSkin* SkeletonAnimation::current() const {
  // Points into `skins`, so changing that vector can invalidate it.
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
