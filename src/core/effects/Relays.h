#pragma once
// Small relays that content wires up: animator bools set by name (AnimatorReactor), authored call lists
// raised by an animation event's index (AnimationTrigger), and call lists raised when the hero enters or
// leaves a trigger (Intrance).
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/ui/OperationBinding.h"

class Animator;

class AnimatorReactor : public Component {
 public:
  Ref<Animator> anim;

  void Awake() override;
  void SetBoolTrue(const std::string& name);
  void SetBoolFalse(const std::string& name);

  static void Describe(Fields<AnimatorReactor>& f) {
    f.Bind("SetBoolTrue", &AnimatorReactor::SetBoolTrue);
    f.Bind("SetBoolFalse", &AnimatorReactor::SetBoolFalse);
  }
};

/// One authored list of calls.
struct AuthoredEvent {
  std::vector<OperationBinding> calls;

  static void Describe(Fields<AuthoredEvent>& f) { f("calls", &AuthoredEvent::calls); }
};

class AnimationTrigger : public Component {
 public:
  std::vector<AuthoredEvent> animTriggers;

  /// Raises the list at that index; an index without a list does nothing.
  void AnimationTriggered(int index);

  static void Describe(Fields<AnimationTrigger>& f) {
    f("animTriggers", &AnimationTrigger::animTriggers);
    f.Bind("AnimationTriggered", &AnimationTrigger::AnimationTriggered);
  }
};

class Intrance : public Component {
 public:
  std::vector<OperationBinding> OnPlayerEnter;
  std::vector<OperationBinding> OnPlayerExit;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(Fields<Intrance>& f) {
    f("OnPlayerEnter", &Intrance::OnPlayerEnter);
    f("OnPlayerExit", &Intrance::OnPlayerExit);
  }
};
