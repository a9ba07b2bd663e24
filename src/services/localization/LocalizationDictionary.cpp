/*
 * Turns CSV text into entries and answers lookups by id in the current language. Start chooses
 * between the downloaded sheet and the shipped text, and both paths end in Build, which parses,
 * indexes and then raises the events that text binders listen to. Lookups are static: they go to
 * the live instance and take the language from LocalizationProperties.
 */
#include "services/localization/LocalizationDictionary.h"

#include "core/flow/Logger.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "services/localization/LocalizationParser.h"
#include "services/localization/LocalizationProperties.h"

REGISTER_COMPONENT(LocalizationDictionary, "LocalizationDictionary");

RESET_STATICS(LocalizationDictionary) {
  LocalizationDictionary::OnLanguageDataUpdated.Clear();
  LocalizationDictionary::OnLocalizatorInitialized.Clear();
}

void LocalizationDictionary::Awake() { instance.Claim(*this); }

void LocalizationDictionary::Start() {
  spreadsheetParser = GetComponent<LocalizationParser>();
  // An empty path is only logged; the texts come from the asset or the download, so the start goes
  // on.
  if (offlineSpreadsheetPathCSV.empty()) Log::Error("Offline spreadsheet path is NULL");
  if (onlineGoogleSpreadsheetDictionary && spreadsheetParser) {
    // Listen first: a download that fails at once answers inside the call.
    LocalizationParser::OnSpreadsheetDownloaded.Add(this, &LocalizationDictionary::OnSpreadsheetResponse);
    spreadsheetParser->DownloadSpreadsheet(onlineSpreadsheetTitle);
  } else {
    if (onlineGoogleSpreadsheetDictionary) Log::Error("No LocalizationParser beside the dictionary; using the shipped texts");
    Build(OfflineText());
  }
}

// Covers a dictionary destroyed while its download is still running, which would otherwise stay
// registered on the static event.
void LocalizationDictionary::OnDestroy() {
  LocalizationParser::OnSpreadsheetDownloaded.Remove(this, &LocalizationDictionary::OnSpreadsheetResponse);
}

void LocalizationDictionary::OnSpreadsheetResponse(const GoogleSpreadsheetResponse& response) {
  // One reply is enough: leaving the event first keeps a later download from rebuilding this
  // dictionary.
  LocalizationParser::OnSpreadsheetDownloaded.Remove(this, &LocalizationDictionary::OnSpreadsheetResponse);
  Logger::Log(isDebug, fmt::format("Google response: error = {}, text = {}", response.error() ? "True" : "False",
                                   response.text));
  Build(response.error() ? OfflineText() : response.text);
}

std::string LocalizationDictionary::OfflineText() const {
  // The empty text returned here still goes through Build, so the dictionary counts as initialized
  // afterwards.
  if (!offlineDictionary) {
    Log::Error("The dictionary '{}' has no shipped texts", gameObject().name);
    return {};
  }
  return offlineDictionary->text;
}

void LocalizationDictionary::Build(std::string_view text) {
  std::vector<LocalizationEntry> built = LocalizationParser::GetEntriesFromDownloadedText(text);
  firstOfId_.clear();
  firstOfId_.reserve(built.size());
  // try_emplace leaves an existing key alone, so the first row of a repeated id wins: ids A, B, A
  // give A = 0 and B = 1. The map holds positions in the entries, so both must be replaced
  // together.
  for (std::size_t i = 0; i < built.size(); ++i) firstOfId_.try_emplace(built[i].ID, i);
  entries_ = std::move(built);
  // Raised only once the entries are in place, so a listener can already call GetWords.
  OnLocalizatorInitialized.Raise();
  Logger::Log(isDebug, fmt::format("Dictionary created. Lenght = {}", entries_->size()));
  OnLanguageDataUpdated.Raise();
}

bool LocalizationDictionary::isInitialized() {
  const LocalizationDictionary* d = instance.Get();
  return d && d->entries_.has_value();
}

// The pointer leads into the entries and is valid only until the next Build. A hit implies that
// the entries exist, because only Build fills the index.
const LocalizationEntry* LocalizationDictionary::Find(std::string_view id) const {
  auto it = firstOfId_.find(id);
  return it == firstOfId_.end() ? nullptr : &(*entries_)[it->second];
}

std::string LocalizationDictionary::GetWords(std::string_view id) {
  if (!isInitialized()) return "NOT_INITIALIZED";
  const Language language = LocalizationProperties::currentLanguage();
  if (const LocalizationEntry* entry = instance->Find(id)) return entry->GetWord(language);
  return LocalizationEntry::empty().GetWord(language);
}

// No rebuild is needed, as the entries hold the texts of all the sheet's languages; the holder
// raises the update event itself.
void LocalizationDictionary::SetLanguage(Language language) {
  LocalizationProperties* holder = LocalizationProperties::instance.Get();
  if (!holder) {
    Log::Error("Singleton of LocalizationProperties was not created yet");
    return;
  }
  holder->SetLanguage(language);
}

void LocalizationDictionary::ResetLanguageSettings() { LocalizationProperties::ResetSettings(); }
