#pragma once
// Stands in for the main menu until its screens exist: it goes straight on to the tutorial, or to the
// home scene once the tutorial is complete.
#include "platform/core/Component.h"

class MenuPlaceholder : public Component {
 public:
  static constexpr const char* PREF_KEY_TUTOR_COMPLETE = "TUTOR_COMPLETE";
  void Start() override;
};
