/*
 * Holds the current language, kept in the store under one key, and the table that maps header
 * codes to languages. Awake fills the table and then settles the language from the device or the
 * store. The static readers ask the live instance and fall back to English without one.
 * SetLanguage limits a choice to the table, stores it and raises the dictionary's update event, so
 * that the binders look their texts up again.
 */
#include "services/localization/LocalizationProperties.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/Prefs.h"
#include "services/localization/LocalizationDictionary.h"

REGISTER_COMPONENT(LocalizationProperties, "LocalizationProperties");

namespace {
constexpr const char* kNoHolder = "Singleton of LocalizationProperties was not created yet";
}

const std::vector<LanguageHeaderCorrelation>& LocalizationProperties::DefaultHeaderTable() {
  static const std::vector<LanguageHeaderCorrelation> table = {
      {"ENG", Language::English}, {"RUS", Language::Russian},  {"CHN", Language::Chinese},
      {"KOR", Language::Korean},  {"JPN", Language::Japanese}, {"ESP", Language::Spanish},
      {"FRA", Language::French},  {"GER", Language::German}};
  return table;
}

void LocalizationProperties::Awake() {
  if (!instance.Claim(*this)) return;
  // Has to come before the language is chosen: GetAvailableLanguageFromList searches this table,
  // and an empty one would turn every device language into English.
  if (languageHeaderCorrelations.empty()) languageHeaderCorrelations = DefaultHeaderTable();

  if (useSystemLanguageByDefault && !Prefs::HasKey(PREF_KEY_LANGUAGE)) {
    // The device may name the script of its Chinese; the sheet has one Chinese column.
    Language device = Device::systemLanguage();
    // Without this step a device set to ChineseSimplified would match no row of the default table
    // and get English.
    if (device == Language::ChineseSimplified || device == Language::ChineseTraditional) device = Language::Chinese;
    language = GetAvailableLanguageFromList(device);
    Prefs::SetString(PREF_KEY_LANGUAGE, SystemLanguageName(language));
    return;
  }
  // Writes the default first, so that the read below finds a valid name on a first start.
  if (!Prefs::HasKey(PREF_KEY_LANGUAGE)) Prefs::SetString(PREF_KEY_LANGUAGE, SystemLanguageName(Language::English));
  const std::string stored = Prefs::GetString(PREF_KEY_LANGUAGE);
  if (auto parsed = SystemLanguageFromName(stored)) {
    language = *parsed;
  } else {
    // The game writes only value names, so this is a damaged store.
    Log::Warning("Unknown language '{}' in the store; using English", stored);
    language = Language::English;
  }
}

Language LocalizationProperties::currentLanguage() {
  if (LocalizationProperties* p = instance.Get()) return p->language;
  Log::Error(kNoHolder);
  return Language::English;
}

// The comparison is exact, so "eng" does not find "ENG", and the first of several equal codes
// wins. The pointer leads into the table and ends with any change to it.
const LanguageHeaderCorrelation* LocalizationProperties::RowOf(std::string_view code) const {
  for (const LanguageHeaderCorrelation& row : languageHeaderCorrelations) {
    if (row.header == code) return &row;
  }
  return nullptr;
}

Language LocalizationProperties::GetLanguageByHeader(std::string_view code) {
  LocalizationProperties* p = instance.Get();
  if (!p) {
    Log::Error(kNoHolder);
    return Language::English;
  }
  const LanguageHeaderCorrelation* row = p->RowOf(code);
  return row ? row->language : Language::English;
}

Language LocalizationProperties::GetAvailableLanguageFromList(Language wanted) const {
  for (const LanguageHeaderCorrelation& row : languageHeaderCorrelations) {
    if (row.language == wanted) return wanted;
  }
  return Language::English;
}

void LocalizationProperties::SetLanguage(Language wanted) {
  language = GetAvailableLanguageFromList(wanted);
  // Stores the language after the fallback, not the one asked for.
  Prefs::SetString(PREF_KEY_LANGUAGE, SystemLanguageName(language));
  // Must come last, because the listeners read the new language back through currentLanguage.
  LocalizationDictionary::OnLanguageDataUpdated.Raise();
}

// The running holder keeps its language; the next holder to claim the instance chooses as on a
// first start.
void LocalizationProperties::ResetSettings() {
  Prefs::DeleteKey(PREF_KEY_LANGUAGE);
  Log::Info("NOTE: Language settings resetted");
}
