/*
 * Turns JSON values into floats and colours, and builds the text that says where in a file a fault
 * lies. Each reader checks the JSON kind before converting and reports a mismatch through the
 * context's Fail, which throws. Path nodes link up to their parents, so the text is gathered
 * innermost first and written in reverse.
 */
#include "platform/content/Fields.h"

#include <cmath>
#include <cstdlib>
#include <limits>

std::shared_ptr<const EntryPath> EntryPath::Below(std::shared_ptr<const EntryPath> parent, std::string label) {
  auto node = std::make_shared<EntryPath>();
  node->depth = parent ? parent->depth + 1 : 1;
  // Each level but the top one stores its separator in its label, so Text joins labels as they
  // are.
  node->label = parent ? " > " + label : std::move(label);
  node->parent = std::move(parent);
  return node;
}

std::string EntryPath::Text() const {
  // A deep path keeps its first and last levels; the middle says how many it leaves out.
  constexpr std::size_t kHead = 3, kTail = 4;
  std::vector<const EntryPath*> levels;
  for (const EntryPath* p = this; p; p = p->parent.get()) levels.push_back(p);
  std::string text;
  const std::size_t n = levels.size();
  for (std::size_t i = n; i-- > 0;) {
    const std::size_t fromTop = n - 1 - i;
    // With 10 levels, the top three are written, then " > (3 levels)"; i becomes 4 and the loop's
    // decrement resumes at 3, leaving the last four. Eight levels are written whole.
    if (n > kHead + kTail + 1 && fromTop == kHead) {
      text += " > (" + std::to_string(n - kHead - kTail) + " levels)";
      i = kTail;
      continue;
    }
    text += levels[i]->label;
  }
  return text;
}

namespace field_detail {

std::string KindOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "something else";
  }
}

float ReadFloat(const Json& j, const ReadContext& cx) {
  if (!j.is_number()) cx.Fail("expected a number, found " + KindOf(j));
  // A double beyond the float range has no float value (converting it is undefined).
  const double v = j.get<double>();
  // The negated <= also rejects NaN, which fails the comparison.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) FailOutOfRange(j, cx);
  return static_cast<float>(v);
}

void FailOutOfRange(const Json& j, const ReadContext& cx) { cx.Fail("the number " + j.dump() + " is out of range"); }

Color ParseColor(const Json& j, const ReadContext& cx) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    return {ReadFloat(j[0], cx), ReadFloat(j[1], cx), ReadFloat(j[2], cx), j.size() == 4 ? ReadFloat(j[3], cx) : 1.0f};
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      char* end = nullptr;
      const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
      // strtoul stops at the first non-hex character, so "#12345g" falls through to the Fail
      // below.
      if (end && *end == '\0') {
        const bool alpha = s.size() == 9;
        // "#ff8000" gives 255, 128 and 0, so about 1, 0.5 and 0.
        const auto byte = [&](int shift) { return static_cast<float>((v >> shift) & 0xff) / 255.0f; };
        return alpha ? Color(byte(24), byte(16), byte(8), byte(0)) : Color(byte(16), byte(8), byte(0), 1.0f);
      }
    }
  }
  cx.Fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

}  // namespace field_detail
