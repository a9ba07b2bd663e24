#pragma once
// A wrapper of the animator on the same object; base of the bullet's and other objects' animators.
#include <string>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Animator;

namespace Brimvault {

class AnimObject : public Component {
 public:
  Ref<Animator> animator;

  void Awake() override { Initialize(); }
  /// Fetches the animator on the same object.
  virtual void Initialize();
  virtual void ResetAllTriggers() {}

  void SetBoolTrue(const std::string& name);
  void SetBoolFalse(const std::string& name);
  void SetTrigger(const std::string& name);

  static void Describe(Fields<AnimObject>&) {}
};

}  // namespace Brimvault
