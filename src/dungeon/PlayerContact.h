#pragma once
// A trigger that reports the hero touching it: a collider tagged "Player" whose object, or one of its
// parents, holds the hero's `Control`. Anything else entering is ignored.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Control;

class PlayerContact : public Component {
 public:
  Event<Control*> playerContactedEvent;

  void OnTriggerEnter(Collider& other) override;

  static void Describe(Fields<PlayerContact>&) {}
};
