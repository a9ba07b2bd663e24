#pragma once
// The languages a device can report, with their value names as the game stores and logs them.
#include <optional>
#include <string_view>

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
  Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian,
  Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
  Vietnamese, Unknown,
};

/// The value name ("English", "ChineseSimplified", "Unknown" ...).
std::string_view SystemLanguageName(SystemLanguage language);
/// The language with exactly this value name (case-sensitive), or nothing.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
/// The language of a POSIX locale name such as "ru_RU.UTF-8", "pt_BR", "zh_TW.UTF-8@stroke" or "de".
/// "C" and "POSIX" (untranslated programs) read as English; anything unrecognised as Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
