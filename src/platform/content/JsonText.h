#pragma once
// The one way content JSON is parsed: comments allowed, nesting bounded, and every fault of the text (bad
// syntax, a number no double can hold such as 1e400, nesting past the limit) thrown as a ContentError
// naming the file.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/content/ContentError.h"

/// How deep lists and objects may nest in a content file. Far beyond what content needs; it keeps every
/// reader that walks a document recursively (copies, dumps, the object builder) off the end of the stack.
inline constexpr int kMaxJsonDepth = 256;

/// Throws ContentError(file, "", "malformed JSON: ...").
nlohmann::json ParseContentJson(std::string_view text, const std::string& file);

/// A value for a message: scalars as written, lists and objects by kind (never a deep dump).
std::string JsonForMessage(const nlohmann::json& value);
