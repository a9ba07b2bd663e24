/*
 * Parses content text into a JSON document and shortens values for messages. Parser errors and the
 * depth callback's own exception both leave as ContentError, so callers have one type to catch for
 * malformed text.
 */
#include "platform/content/JsonText.h"

namespace {
// The library's messages begin "[json.exception.parse_error.101] "; the file name says enough.
std::string WithoutLibraryTag(std::string what) {
  if (what.rfind("[json.exception", 0) == 0) {
    if (const auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
  }
  return what;
}

struct TooDeep {};
}  // namespace

nlohmann::json ParseContentJson(std::string_view text, const std::string& file) {
  const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) {
      // The root container starts at depth 0, so depths 0 to 255 pass and a 257th nested level
      // throws.
      if (depth >= kMaxJsonDepth) throw TooDeep{};
    }
    // True keeps the value; false would drop it from the result.
    return true;
  };
  try {
    return nlohmann::json::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers out of a double's range (out_of_range.406) alike.
    throw ContentError(file, "", "malformed JSON: " + WithoutLibraryTag(e.what()));
  } catch (const TooDeep&) {
    throw ContentError(file, "", "malformed JSON: lists and objects nest more than " + std::to_string(kMaxJsonDepth) +
                                     " deep");
  }
}

std::string JsonForMessage(const nlohmann::json& value) {
  if (value.is_array()) return "a list of " + std::to_string(value.size());
  if (value.is_object()) return "an object";
  std::string text = value.dump();
  // A text of 61 characters becomes 57 plus the dots, 60 in all.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}
