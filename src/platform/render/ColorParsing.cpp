/*
 * Reads colours from hex text or JSON and carries them in and out of animation keys. TryParseColor
 * does the decoding and reports failure as nullopt, which ParseColor turns into an exception.
 * ColorFromJson adds number lists to that, and ParseColorKey stores its result in a key that
 * ColorOfKey reads back.
 */
#include "platform/render/ColorParsing.h"

#include "platform/animation/AnimatedProperty.h"
#include "platform/content/JsonText.h"

#include <stdexcept>
#include <string>

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> TryParseColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  const std::size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int digits[8] = {};
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // Alpha starts at 1, so forms without it come out opaque.
  float channel[4] = {1, 1, 1, 1};
  const bool shortForm = n <= 4;
  const std::size_t count = shortForm ? n : n / 2;
  for (std::size_t i = 0; i < count; ++i) {
    // A short digit counts as if written twice: 8 gives 8 * 17 = 136, the same as 88 read as 8 *
    // 16 + 8.
    const int byte = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    channel[i] = static_cast<float>(byte) / 255.0f;
  }
  return Color(channel[0], channel[1], channel[2], channel[3]);
}

Color ParseColor(std::string_view text) {
  if (auto c = TryParseColor(text)) return *c;
  throw std::invalid_argument("not a colour: '" + std::string(text) + "' (expected #rrggbb or #rrggbbaa)");
}

Color ColorFromJson(const nlohmann::json& value) {
  if (value.is_string()) return ParseColor(value.get<std::string>());
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
      // An entry that fails the test ends the loop and reaches the throw below, so a partly read
      // list is not returned. Accepted numbers are not clamped to 0..1.
      if (!IsFloat(value[i])) break;
      channel[i] = value[i].get<float>();
      if (i + 1 == value.size()) return Color(channel[0], channel[1], channel[2], channel[3]);
    }
  }
  throw std::invalid_argument("not a colour: " + JsonForMessage(value) + " (expected \"#rrggbb\" or [r, g, b, a])");
}

AnimatedValue ParseColorKey(const nlohmann::json& value) {
  const Color c = ColorFromJson(value);
  AnimatedValue v;
  v.x = c.r;
  v.y = c.g;
  v.z = c.b;
  v.w = c.a;
  return v;
}

Color ColorOfKey(const AnimatedValue& v) { return Color(v.x, v.y, v.z, v.w); }
