/*
 * Converts raw stick readings to the -1..1 range, cuts out the dead zone, and maps pad axes and
 * buttons to names and back. The functions keep no state. The name tables are indexed by enum
 * value, so their order must match the enums in the header.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {
constexpr std::string_view kAxisNames[kPadAxisCount] = {"Horizontal", "Vertical"};
constexpr std::string_view kButtonNames[kPadButtonCount] = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

// Names of different lengths compare unequal. The cast matters because tolower is undefined for
// negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}
}  // namespace

// With a zone of 0.2, a raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5. Capping the
// zone at 0.99 keeps the divisor above zero.
float ApplyDeadZone(float raw, float deadZone) {
  if (!std::isfinite(raw)) return 0.0f;
  const float dz = std::clamp(deadZone, 0.0f, 0.99f);
  const float magnitude = std::fabs(raw);
  if (magnitude <= dz) return 0.0f;
  const float stretched = std::min(1.0f, (magnitude - dz) / (1.0f - dz));
  return raw < 0 ? -stretched : stretched;
}

// The negative side has one more step: -32768 / 32767 is just below -1, hence the max.
float NormalisedStickValue(std::int16_t value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

std::string_view PadAxisName(PadAxis axis) {
  const int i = static_cast<int>(axis);
  return i >= 0 && i < kPadAxisCount ? kAxisNames[i] : std::string_view();
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  for (int i = 0; i < kPadAxisCount; ++i) {
    if (SameIgnoringCase(kAxisNames[i], name)) return static_cast<PadAxis>(i);
  }
  return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
  const int i = static_cast<int>(button);
  // An out-of-range value, Count included, yields an empty view.
  return i >= 0 && i < kPadButtonCount ? kButtonNames[i] : std::string_view();
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    if (SameIgnoringCase(kButtonNames[i], name)) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}
