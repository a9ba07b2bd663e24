// The dictionary: parsing a downloaded sheet and looking texts up.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/Prefs.h"
#include "services/localization/LocalizationDictionary.h"
#include "services/localization/LocalizationParser.h"
#include "services/localization/LocalizationProperties.h"

namespace {
// Builds a header and `lines` quoted rows, each an ID and eight texts. The line break comes before
// each row, so the sheet has no empty last line, and 0 gives the header alone.
std::string Sheet(int lines) {
  std::string s = R"("ID","ENG","RUS","CHN","KOR","JPN","ESP","FRA","GER")";
  for (int i = 0; i < lines; ++i) {
    const std::string n = std::to_string(i);
    s += "\n\"ID_TEXT_" + n + "\",\"Text number " + n + "\",\"Текст номер " + n + "\",\"文本 " + n + "\",\"텍스트 " + n +
         "\",\"テキスト " + n + "\",\"Texto " + n + "\",\"Texte " + n + "\",\"Text Nummer " + n + "\"";
  }
  return s;
}

// Handed to the parser to turn a header's code into a language; a code not in the table falls back
// to English.
Language Code(std::string_view code) {
  for (const LanguageHeaderCorrelation& row : LocalizationProperties::DefaultHeaderTable()) {
    if (row.header == code) return row.language;
  }
  return Language::English;
}

// Goal: a 1,000-line, 8-language sheet in 1 ms or less.
void BM_ParseSheet(benchmark::State& state) {
  const std::string sheet = Sheet(1000);
  for (auto _ : state) benchmark::DoNotOptimize(LocalizationParser::GetEntriesFromDownloadedText(sheet, Code));
}
BENCHMARK(BM_ParseSheet)->Unit(benchmark::kMicrosecond);

// Goal: GetWords among 1,000 entries in 100 ns or less.
void BM_GetWords(benchmark::State& state) {
  Log::SetEcho(false);
  Prefs::OpenInMemory();
  Runtime runtime;
  GameObject* go = GameObject::Create("Localization");
  // Set before Build, so that German is already chosen when the sheet is read.
  go->AddComponent<LocalizationProperties>()->SetLanguage(Language::German);
  LocalizationDictionary* dict = go->AddComponent<LocalizationDictionary>();
  dict->Build(Sheet(1000));
  int i = 0;
  const std::string ids[] = {"ID_TEXT_0", "ID_TEXT_499", "ID_TEXT_999", "ID_UNKNOWN"};
  // The mask takes the four ids in turn (0, 1, 2, 3, 0), so one lookup in four is a miss and the
  // figure is a mean over both kinds.
  for (auto _ : state) benchmark::DoNotOptimize(LocalizationDictionary::GetWords(ids[i++ & 3]));
}
BENCHMARK(BM_GetWords);
}  // namespace
