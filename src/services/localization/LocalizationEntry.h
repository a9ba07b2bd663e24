#pragma once
// The records of the dictionary: one text per language of an entry, the entries by text id, a sheet
// download's reply and the sheet's header codes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/services/SystemLanguage.h"

/// Languages are the device's language values; the game uses eight of them and falls back to English.
using Language = SystemLanguage;

struct LocalizationValue {
  Language language = Language::English;
  std::string value;
};

struct LocalizationEntry {
  std::string ID;
  /// In the sheet's column order.
  std::vector<LocalizationValue> values;

  /// What a faulty line or an unknown id reads as: "EMPTY", with one English text "EMPTY".
  static LocalizationEntry empty() { return {"EMPTY", {{Language::English, "EMPTY"}}}; }
  /// The text in this language, or the id followed by "_EMPTY" when the entry has none.
  std::string GetWord(Language language) const {
    for (const LocalizationValue& v : values) {
      if (v.language == language) return v.value;
    }
    return ID + "_EMPTY";
  }
};

/// The body of a sheet download; an empty text is a failed download.
struct GoogleSpreadsheetResponse {
  std::string text;
  bool error() const { return text.empty(); }
};

/// A column code of the sheet's header line and the language it holds.
struct LanguageHeaderCorrelation {
  std::string header;
  Language language = Language::English;

  static void Describe(Fields<LanguageHeaderCorrelation>& f) {
    f("header", &LanguageHeaderCorrelation::header);
    f("language", &LanguageHeaderCorrelation::language);
  }
};
