#pragma once
// The one way content JSON is parsed: comments allowed, nesting bounded, and every fault of the text (bad
// syntax, a number no double can hold such as 1e400, nesting past the limit) thrown as a ContentError
// naming the file.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/content/ContentError.h"

/// How deep lists and objects may nest in a content file. Far beyond what content needs; it keeps every
/// reader that walks a document recursively (copies, dumps, the object builder) off the end of the stack.
inline constexpr int kMaxJsonDepth = 256;

/// Throws ContentError(file, "", "malformed JSON: ...").
nlohmann::json ParseContentJson(std::string_view text, const std::string& file);

/// A number a float can hold (a larger double has no float value: converting it is undefined).
inline bool IsFloat(const nlohmann::json& j) {
  return j.is_number() && !(std::fabs(j.get<double>()) > static_cast<double>(std::numeric_limits<float>::max()));
}

/// A whole number an int can hold.
inline bool IsInt(const nlohmann::json& j) {
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  return j.is_number_integer() && std::in_range<int>(j.get<std::int64_t>());
}

/// A value for a message: scalars as written, lists and objects by kind (never a deep dump).
std::string JsonForMessage(const nlohmann::json& value);
