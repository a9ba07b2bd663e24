/*
 * Turns the sheet's text into localization entries, in line order. The text is split into views,
 * the copies of the header are dropped, and the header's cells become languages through the
 * caller's function. Each remaining line is then cut into cells and paired with the languages by
 * position. A faulty line still takes a slot in the result.
 */
#include "services/localization/SheetReader.h"

#include "platform/core/Log.h"
#include "services/localization/TextParser.h"

namespace {
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      // Text that ends in a line feed gives a last, empty piece.
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
}
}  // namespace

std::vector<LocalizationEntry> ReadSheet(std::string_view text, const std::function<Language(std::string_view)>& languageOf) {
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < 2) return {};
  // Held by value: erasing shifts the elements of lines, so a reference to lines[0] would change
  // meaning midway.
  const std::string_view header = lines[0];
  std::erase(lines, header);

  std::vector<std::string> headerCells = TextParser::ParseCSVRowByQuotes(header);
  if (!headerCells.empty()) std::erase(headerCells, std::string(headerCells[0]));
  std::vector<Language> languages;
  languages.reserve(headerCells.size());
  for (const std::string& code : headerCells) languages.push_back(languageOf(code));

  std::vector<LocalizationEntry> entries;
  entries.reserve(lines.size());
  for (std::string_view line : lines) {
    std::vector<std::string> cells = TextParser::ParseCSVRowByQuotes(line);
    if (cells.size() <= 1) {
      Log::Error("The line does not contain any values");
      entries.push_back(LocalizationEntry::empty());
      continue;
    }
    LocalizationEntry entry;
    // A copy again, since cells is erased by this value next.
    entry.ID = cells[0];
    std::erase(cells, entry.ID);
    if (cells.size() != languages.size()) {
      Log::Error("Count of words does not equal count of languages. Languages: {}, words: {}", languages.size(),
                 cells.size());
      entries.push_back(LocalizationEntry::empty());
      continue;
    }
    entry.values.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) entry.values.push_back({languages[i], std::move(cells[i])});
    entries.push_back(std::move(entry));
  }
  return entries;
}
