/*
 * Keeps named axis values in one process-wide map that callers write with Set and read with Get. A
 * name must be registered before Set takes effect; unknown names read as 0.
 */
#include "platform/input/VirtualAxes.h"

#include <cmath>
#include <map>
#include <string>

namespace {
std::map<std::string, float, std::less<>>& Axes() {
  static std::map<std::string, float, std::less<>> axes;
  return axes;
}
}  // namespace

// Registering a name again keeps its current value.
void VirtualAxes::Register(std::string_view name) { Axes().try_emplace(std::string(name), 0.0f); }

void VirtualAxes::Unregister(std::string_view name) {
  auto& axes = Axes();
  if (auto it = axes.find(name); it != axes.end()) axes.erase(it);
}

bool VirtualAxes::IsRegistered(std::string_view name) { return Axes().find(name) != Axes().end(); }

bool VirtualAxes::Set(std::string_view name, float value) {
  auto it = Axes().find(name);
  if (it == Axes().end()) return false;
  // NaN and infinity are stored as 0, so Get returns only finite values.
  it->second = std::isfinite(value) ? value : 0.0f;
  return true;
}

float VirtualAxes::Get(std::string_view name) {
  auto it = Axes().find(name);
  return it == Axes().end() ? 0.0f : it->second;
}

void VirtualAxes::Clear() { Axes().clear(); }
