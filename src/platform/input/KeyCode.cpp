/*
 * Converts keys to their names and back through one table indexed by the enum's value. Names
 * builds that table on first use, KeyCodeName reads it by index, and KeyCodeFromName tries a short
 * alias list and then searches it.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace {
const std::array<std::string, kKeyCodeCount>& Names() {
  static const std::array<std::string, kKeyCodeCount> names = [] {
    std::array<std::string, kKeyCodeCount> n;
    const char* fixed[] = {"None",      "Escape",    "Space",   "Return",    "Backspace", "Tab",
                           "LeftShift", "RightShift", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
    // The fill order must match the KeyCode enum exactly: 12 fixed names, then A at 12, Alpha0 at
    // 38 and F1 at 48, ending with F12 at 59.
    int i = 0;
    for (const char* f : fixed) n[i++] = f;
    for (char c = 'A'; c <= 'Z'; ++c) n[i++] = std::string(1, c);
    for (char c = '0'; c <= '9'; ++c) n[i++] = std::string("Alpha") + c;
    for (int f = 1; f <= 12; ++f) n[i++] = "F" + std::to_string(f);
    return n;
  }();
  return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, hence the casts to unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? std::string_view(Names()[i]) : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, KeyCode> kAliases[] = {
      {"Up", KeyCode::UpArrow},         {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow},
      {"Right", KeyCode::RightArrow},   {"Enter", KeyCode::Return},   {"Esc", KeyCode::Escape}};
  for (const auto& [alias, key] : kAliases) {
    if (SameIgnoringCase(alias, name)) return key;
  }
  const auto& names = Names();
  // Starts past None, so the text "None" gives nullopt rather than a key.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    if (SameIgnoringCase(names[i], name)) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}
