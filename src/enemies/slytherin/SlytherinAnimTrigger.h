#pragma once
// Receives the slytherin's clip events on its animator's object.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Slytherin;

class SlytherinAnimTrigger : public Component {
 public:
  Ref<Slytherin> baseEnemy;

  /// The attack clip's firing moment.
  void ShotTrigger();
  /// The end of digging in (and of the hit clip): the underground walk begins.
  void Disappeared();
  /// The end of surfacing.
  void Appeared();
  void ActivateTriggers();
  void DeactivateTriggers();

  static void Describe(Fields<SlytherinAnimTrigger>& f) {
    f("baseEnemy", &SlytherinAnimTrigger::baseEnemy);
    f.Bind("ShotTrigger", &SlytherinAnimTrigger::ShotTrigger);
    f.Bind("Disappeared", &SlytherinAnimTrigger::Disappeared);
    f.Bind("Appeared", &SlytherinAnimTrigger::Appeared);
    f.Bind("ActivateTriggers", &SlytherinAnimTrigger::ActivateTriggers);
    f.Bind("DeactivateTriggers", &SlytherinAnimTrigger::DeactivateTriggers);
  }
};
