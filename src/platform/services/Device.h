#pragma once
// What the game asks of the device: its language and a stable identifier.
#include <optional>
#include <string>

#include "platform/services/SystemLanguage.h"

class Device {
 public:
  /// The desktop's language, from LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty).
  static SystemLanguage systemLanguage();
  /// Tests: report this language whatever the environment says; nothing goes back to the environment.
  static void OverrideSystemLanguage(std::optional<SystemLanguage> language);

  /// A random id (32 hex digits) made on first use and kept in "device-id" in the data folder, so it stays
  /// the same from run to run. When the folder cannot be used, an id for this run only (logged).
  static std::string deviceUniqueIdentifier();
};
