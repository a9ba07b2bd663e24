#pragma once
// A step of the tutorial: the first time the hero walks into it, the guide says its next line and the
// step goes away.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class TutorialStepCollider : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  bool isUsed() const { return used; }

  static void Describe(Fields<TutorialStepCollider>&) {}

 private:
  bool used = false;
};
