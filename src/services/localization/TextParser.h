#pragma once
// The cells of one line of the dictionary sheet. Every cell stands in double quotes; "**" inside a text
// is a line break. Whatever lies outside the quotes (the commas) is ignored, a cell cannot hold a double
// quote, and an unclosed last quote takes the rest of the line. A line without quotes has no cells.
#include <string>
#include <string_view>
#include <vector>

class TextParser {
 public:
  static std::vector<std::string> ParseCSVRowByQuotes(std::string_view row);
};
