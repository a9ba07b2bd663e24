#pragma once
// The current language and the sheet's header table. The first holder stays; a later one removes itself
// while the first lives. On the first start the device language may be taken; the choice is stored.
#include <string_view>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "services/localization/LocalizationEntry.h"

class LocalizationProperties : public Component {
 public:
  static constexpr const char* PREF_KEY_LANGUAGE = "LANGUAGE";

  static inline SingleInstance<LocalizationProperties, InstancePolicy::KeepFirst> instance;

  /// Filled with the eight codes (ENG, RUS, CHN, KOR, JPN, ESP, FRA, GER) when left empty.
  std::vector<LanguageHeaderCorrelation> languageHeaderCorrelations;
  bool useSystemLanguageByDefault = false;

  void Awake() override;

  /// The holder's language; English when there is no holder (logged as an error).
  static Language currentLanguage();
  /// The language of the first table row with exactly this code; English when none has it or there is
  /// no holder (logged as an error).
  static Language GetLanguageByHeader(std::string_view code);
  /// Deletes the stored language.
  static void ResetSettings();

  /// Takes the language (English when the table has no row for it), stores it and re-translates.
  void SetLanguage(Language language);
  /// The language when some table row has it, else English.
  Language GetAvailableLanguageFromList(Language language) const;

  static const std::vector<LanguageHeaderCorrelation>& DefaultHeaderTable();

  static void Describe(Fields<LocalizationProperties>& f) {
    f("languageHeaderCorrelations", &LocalizationProperties::languageHeaderCorrelations);
    f("useSystemLanguageByDefault", &LocalizationProperties::useSystemLanguageByDefault);
  }

 private:
  /// The table's language for a code, or nothing.
  const LanguageHeaderCorrelation* RowOf(std::string_view code) const;

  Language language = Language::English;
};
