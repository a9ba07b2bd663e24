#pragma once
// Name tables of enumerations, spelled as the game's data spells them. Declare one at global scope:
//   ENUM_NAMES(BulletType, {BulletType::Base, "Base"}, {BulletType::Fire, "Fire"}, ...);
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <class E>
struct EnumNames;  // specialise with `static constexpr std::pair<E, std::string_view> entries[]`

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

#define ENUM_NAMES(E, ...)                                                   \
  template <>                                                                \
  struct EnumNames<E> {                                                      \
    static constexpr std::pair<E, std::string_view> entries[] = {__VA_ARGS__}; \
  }

/// The value's name, or its number as text when the table has no name for it.
template <NamedEnum E>
std::string EnumToString(E value) {
  for (const auto& [v, n] : EnumNames<E>::entries) {
    if (v == value) return std::string(n);
  }
  return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
  for (const auto& [v, n] : EnumNames<E>::entries) {
    if (n == name) return v;
  }
  return std::nullopt;
}

/// Parses a value name; throws std::invalid_argument naming the text when it is not one.
template <NamedEnum E>
E EnumParse(std::string_view name) {
  if (auto v = EnumFromString<E>(name)) return *v;
  throw std::invalid_argument("'" + std::string(name) + "' is not a value name");
}
