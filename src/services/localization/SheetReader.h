#pragma once
// The dictionary sheet as CSV: the first line names the language of each column after the id column;
// every other line gives one entry, or the empty entry (with a logged error) when it is faulty:
//   - the whole text is split at every line feed; with fewer than two lines there are no entries;
//   - every copy of the header line is dropped;
//   - a line with at most one cell, or whose count of texts (after every cell equal to its id is taken
//     out) differs from the count of languages, is faulty.
#include <functional>
#include <string_view>
#include <vector>

#include "services/localization/LocalizationEntry.h"

std::vector<LocalizationEntry> ReadSheet(std::string_view text, const std::function<Language(std::string_view)>& languageOf);
