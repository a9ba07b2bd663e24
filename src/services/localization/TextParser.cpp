#include "services/localization/TextParser.h"

namespace {
/// The text with every "**" (taken left to right) turned into a line feed.
std::string WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}
}  // namespace

std::vector<std::string> TextParser::ParseCSVRowByQuotes(std::string_view row) {
  // The pieces between the quotes at odd positions: after the first quote, the third, the fifth ...
  // A quote never takes part in a "**", so the breaks can be made cell by cell.
  std::vector<std::string> cells;
  std::size_t open = row.find('"');
  while (open != std::string_view::npos) {
    const std::size_t close = row.find('"', open + 1);
    const std::size_t end = close == std::string_view::npos ? row.size() : close;
    cells.push_back(WithLineBreaks(row.substr(open + 1, end - open - 1)));
    if (close == std::string_view::npos) break;
    open = row.find('"', close + 1);
  }
  return cells;
}
