#pragma once
// For test scenes: a trigger that hurts the hero each time it steps onto it, with the hit written to the
// log. The real enemies hurt the hero with their own bodies and bullets.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class TestHazard : public Component {
 public:
  int damage = 1;

  void OnTriggerEnter(Collider& other) override;

  static void Describe(Fields<TestHazard>& f) { f("damage", &TestHazard::damage); }
};
