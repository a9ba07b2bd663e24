#pragma once
// The ears of the scene: positional sources fade with their distance from it. One is used at a time:
// the first enabled one still enabled; a second one enabled meanwhile logs a warning and is ignored.
// With no listener, positional sources play unattenuated.
#include "platform/core/Component.h"

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// The listener in use, or nullptr.
  static AudioListener* active();
};
