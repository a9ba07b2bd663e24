/*
 * Passes text on to the log when the caller's flag is set, and otherwise drops it.
 */
#include "core/flow/Logger.h"

#include "platform/core/Log.h"

void Logger::Log(bool isDebug, std::string_view text) {
  if (isDebug) ::Log::Info(text);
}
