#pragma once
// Tracing that each class switches with its own debug flag.
#include <string_view>

class Logger {
 public:
  /// Writes the text to the debug log only when isDebug is set.
  static void Log(bool isDebug, std::string_view text);
};
