#include "platform/core/StaticResets.h"

#include <vector>

#include "platform/core/Log.h"

namespace {
// Built on first use: registrations run during static initialisation, in any order across files.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool StaticResets::Add(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void StaticResets::RunAll() {
  for (const auto& reset : Resets()) {
    try {
      reset();
    } catch (const std::exception& e) {
      Log::Exception("Static reset", e);
    }
  }
}
