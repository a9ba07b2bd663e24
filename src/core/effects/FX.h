#pragma once
// An effect made of an optional template to copy and an optional sound. Copies are not cleaned up here:
// effect templates remove themselves.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace Brimvault {

struct FX {
  Ref<GameObject> pref;
  std::shared_ptr<const AudioClip> sfx;

  /// A copy of the template placed at `position`, and the sound.
  void Play(const Vector3& position) const;
  /// A copy where the template says, and the sound.
  void Play() const;

  static void Describe(Fields<FX>& f) {
    f("pref", &FX::pref);
    f("sfx", &FX::sfx);
  }
};

}  // namespace Brimvault
