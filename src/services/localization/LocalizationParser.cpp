/*
 * Fetches a sheet over HTTP and, separately, parses CSV text into entries. DownloadSpreadsheet
 * checks the id and starts a routine that polls the request and raises OnSpreadsheetDownloaded
 * with the text, or through BreakOff with an empty reply. Parsing is static and needs no download,
 * so shipped and downloaded texts take the same way through ReadSheet.
 */
#include "services/localization/LocalizationParser.h"

#include <cstdlib>

#include "core/flow/Logger.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/net/Http.h"
#include "services/localization/LocalizationDictionary.h"
#include "services/localization/LocalizationProperties.h"
#include "services/localization/SheetReader.h"

REGISTER_COMPONENT(LocalizationParser, "LocalizationParser");

RESET_STATICS(LocalizationParser) { LocalizationParser::OnSpreadsheetDownloaded.Clear(); }

namespace {
/// A sheet's CSV starts with the quote of its first cell (perhaps after a byte-order mark).
bool LooksLikeSheet(std::string_view text) {
  // Only this local view is shortened; the text handed to the listeners keeps its mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text.starts_with('"');
}

}  // namespace

// The id is put into the URL as it is, so a character such as '/' or '?' would change the address:
// "abc/1" is refused.
bool LocalizationParser::IsValidSheetId(std::string_view sheetId) {
  if (sheetId.empty()) return false;
  for (char c : sheetId) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string LocalizationParser::GetSpreadsheetURL(const std::string& sheetId) const {
  std::string base = "https://" + spreadsheetHost;
  if (const char* host = std::getenv(HOST_ENVIRONMENT_VARIABLE); host && *host) base = host;
  return base + "/spreadsheets/d/" + sheetId + "/gviz/tq?tqx=out:csv";
}

void LocalizationParser::DownloadSpreadsheet(const std::string& sheetId) {
  if (LocalizationDictionary::isInitialized()) return;
  spreadsheetTitle = sheetId;
  if (!IsValidSheetId(sheetId)) {
    Log::Error("The sheet id '{}' holds characters other than letters, digits, '_' and '-'; it is not fetched", sheetId);
    // Raised inside this call, so a listener must be registered before calling.
    OnSpreadsheetDownloaded.Raise(GoogleSpreadsheetResponse{});
    return;
  }
  StartRoutine("DownloadAsync", DownloadAsync());
}

Routine LocalizationParser::DownloadAsync() {
  float timer = 0;
  request_ = Http::Get(GetSpreadsheetURL(spreadsheetTitle), maxResponceTime);
  while (true) {
    if (request_->done()) {
      if (request_->text().empty()) break;
      if (!LooksLikeSheet(request_->text())) {
        BreakOff("Download stopped. The reply is not a sheet");
        co_return;
      }
      // The text is copied out before the request is released, and the request is gone before the
      // listeners run.
      const GoogleSpreadsheetResponse response{request_->text()};
      request_.reset();
      OnSpreadsheetDownloaded.Raise(response);
      co_return;
    }
    timer += Time::deltaTime();
    // With a limit of 5 and frames of 0.25 seconds, the wait ends on the 20th pass. Leaving the
    // loop here or on an empty reply leads to the shared BreakOff below.
    if (timer >= maxResponceTime) break;
    co_await NextFrame{};
  }
  BreakOff("Download stopped. Downloaded string is empty");
}

void LocalizationParser::BreakOff(std::string_view why) {
  if (request_) request_->Abandon();
  request_.reset();
  Logger::Log(isDebug, why);
  OnSpreadsheetDownloaded.Raise(GoogleSpreadsheetResponse{});
}

// Drops a running request without raising the event, unlike BreakOff.
void LocalizationParser::OnDestroy() {
  if (request_) request_->Abandon();
  request_.reset();
}

// The mapping asks the live language holder; without one, every code reads as English.
std::vector<LocalizationEntry> LocalizationParser::GetEntriesFromDownloadedText(std::string_view text) {
  return GetEntriesFromDownloadedText(text, &LocalizationProperties::GetLanguageByHeader);
}

std::vector<LocalizationEntry> LocalizationParser::GetEntriesFromDownloadedText(
    std::string_view text, const std::function<Language(std::string_view)>& languageOf) {
  return ReadSheet(text, languageOf);
}
