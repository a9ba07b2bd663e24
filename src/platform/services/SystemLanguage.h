#pragma once
// The languages a device can report, with their value names as the game stores and logs them.
#include <optional>
#include <string_view>

#include "platform/content/EnumNames.h"

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
  Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian,
  Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
  Vietnamese, Unknown,
};

ENUM_NAMES(SystemLanguage,
  {SystemLanguage::Afrikaans, "Afrikaans"},
  {SystemLanguage::Arabic, "Arabic"},
  {SystemLanguage::Basque, "Basque"},
  {SystemLanguage::Belarusian, "Belarusian"},
  {SystemLanguage::Bulgarian, "Bulgarian"},
  {SystemLanguage::Catalan, "Catalan"},
  {SystemLanguage::Chinese, "Chinese"},
  {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
  {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
  {SystemLanguage::Czech, "Czech"},
  {SystemLanguage::Danish, "Danish"},
  {SystemLanguage::Dutch, "Dutch"},
  {SystemLanguage::English, "English"},
  {SystemLanguage::Estonian, "Estonian"},
  {SystemLanguage::Faroese, "Faroese"},
  {SystemLanguage::Finnish, "Finnish"},
  {SystemLanguage::French, "French"},
  {SystemLanguage::German, "German"},
  {SystemLanguage::Greek, "Greek"},
  {SystemLanguage::Hebrew, "Hebrew"},
  {SystemLanguage::Hungarian, "Hungarian"},
  {SystemLanguage::Icelandic, "Icelandic"},
  {SystemLanguage::Indonesian, "Indonesian"},
  {SystemLanguage::Italian, "Italian"},
  {SystemLanguage::Japanese, "Japanese"},
  {SystemLanguage::Korean, "Korean"},
  {SystemLanguage::Latvian, "Latvian"},
  {SystemLanguage::Lithuanian, "Lithuanian"},
  {SystemLanguage::Norwegian, "Norwegian"},
  {SystemLanguage::Polish, "Polish"},
  {SystemLanguage::Portuguese, "Portuguese"},
  {SystemLanguage::Romanian, "Romanian"},
  {SystemLanguage::Russian, "Russian"},
  {SystemLanguage::SerboCroatian, "SerboCroatian"},
  {SystemLanguage::Slovak, "Slovak"},
  {SystemLanguage::Slovenian, "Slovenian"},
  {SystemLanguage::Spanish, "Spanish"},
  {SystemLanguage::Swedish, "Swedish"},
  {SystemLanguage::Thai, "Thai"},
  {SystemLanguage::Turkish, "Turkish"},
  {SystemLanguage::Ukrainian, "Ukrainian"},
  {SystemLanguage::Vietnamese, "Vietnamese"},
  {SystemLanguage::Unknown, "Unknown"});

/// The value name ("English", "ChineseSimplified", "Unknown" ...).
std::string_view SystemLanguageName(SystemLanguage language);
/// The language with exactly this value name (case-sensitive), or nothing.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
/// The language of a POSIX locale name such as "ru_RU.UTF-8", "pt_BR", "zh_TW.UTF-8@stroke" or "de".
/// "C" and "POSIX" (untranslated programs) read as English; anything unrecognised as Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
