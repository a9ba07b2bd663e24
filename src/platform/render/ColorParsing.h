#pragma once
// Colours as content writes them: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", or a list of 3 or 4 numbers in 0..1.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/Color.h"

/// The colour of a hex text; nullopt when the text is not one of the hex forms.
std::optional<Color> TryParseColor(std::string_view text);
/// As TryParseColor, but throws std::invalid_argument naming the text.
Color ParseColor(std::string_view text);
/// A hex text or a list of 3 or 4 numbers; throws std::invalid_argument otherwise.
Color ColorFromJson(const nlohmann::json& value);

/// One channel in 0..1 as a byte, rounded, clamped.
inline std::uint8_t ColorChannelToByte(float v) {
  const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

struct AnimatedValue;
/// A clip key holding a colour (any form ColorFromJson reads), as r g b a in x y z w.
AnimatedValue ParseColorKey(const nlohmann::json& value);
Color ColorOfKey(const AnimatedValue& v);
