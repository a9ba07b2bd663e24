#pragma once
// Blood: a splash thrown up and spun when it starts, gone 2 s later. BloodControl: makes a splash where
// it stands, when an animation or a hit asks.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Blood : public Component {
 public:
  float power = 2;

  void Start() override;

  static void Describe(Fields<Blood>& f) { f("power", &Blood::power); }
};

class BloodControl : public Component {
 public:
  Ref<GameObject> pref;

  void Hit();

  static void Describe(Fields<BloodControl>& f) {
    f("pref", &BloodControl::pref);
    f.Bind("Hit", &BloodControl::Hit);
  }
};
