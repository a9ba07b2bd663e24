/*
 * Turns a POSIX-style locale name into a language value, and converts such values to and from
 * their stored names. A locale is first cut down to its language and territory, then Chinese is
 * settled by script or territory, and other languages are looked up in a table of two-letter
 * codes. Input that fits none of this ends as Unknown, so callers need no error path.
 */
#include "platform/services/SystemLanguage.h"

#include <iterator>
#include <utility>

namespace {
// ISO 639 codes, with the old spellings some locales still use (iw, in) and every Norwegian and
// Serbo-Croatian variant.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},  {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

// Plain ASCII comparison, so the result does not depend on the process locale.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

// Unknown has to stay the last enumerator: its value plus one is the number of names demanded
// here.
static_assert(std::size(EnumNames<SystemLanguage>::entries) == static_cast<std::size_t>(SystemLanguage::Unknown) + 1,
              "a language has no name");

// A value outside the table, such as one cast from a stray integer, also reads as "Unknown".
std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& [value, name] : EnumNames<SystemLanguage>::entries) {
    if (value == language) return name;
  }
  return "Unknown";
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) { return EnumFromString<SystemLanguage>(name); }

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view full = locale.substr(0, locale.find_first_of(".@"));
  // This has to come before the length check, which would turn both names into Unknown. "C.UTF-8"
  // matches too, as its codeset is already cut off.
  if (full == "C" || full == "POSIX") return SystemLanguage::English;
  const std::size_t sep = full.find_first_of("_-");
  const std::string_view language = full.substr(0, sep);
  // Without the npos test, sep + 1 would wrap to 0 and "de" would become its own territory.
  const std::string_view territory = sep == std::string_view::npos ? std::string_view() : full.substr(sep + 1);
  // An empty locale stops here. Three-letter codes pass but match no table entry, so "deu" still
  // gives Unknown.
  if (language.size() < 2 || language.size() > 3) return SystemLanguage::Unknown;
  for (char c : language) {
    if (!IsLower(c)) return SystemLanguage::Unknown;
  }
  if (language == "zh") {
    // The script decides, and the territory stands in for it when no script is given.
    if (territory == "TW" || territory == "HK" || territory == "MO" || territory.starts_with("Hant")) {
      return SystemLanguage::ChineseTraditional;
    }
    // Territories are compared whole but scripts by prefix, so a script wins over a territory that
    // follows it: "zh_Hans_HK" leaves "Hans_HK", which is not "HK", and reads as simplified.
    if (territory == "CN" || territory == "SG" || territory.starts_with("Hans")) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  for (const auto& [code, value] : kCodes) {
    if (code == language) return value;
  }
  return SystemLanguage::Unknown;
}
