#pragma once
// Downloads the dictionary sheet as CSV and turns CSV text into entries.
//
// The download is polled once a frame; no text, a reply that is not a sheet (an error or sign-in page),
// or no reply within maxResponceTime seconds breaks it off, and the listeners get an empty reply so the
// shipped dictionary is used. The request also carries a hard time-out in real time, so a paused game
// (time scale 0) cannot leave the texts unbuilt. A late reply is dropped with the request.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/net/HttpRequest.h"
#include "services/localization/LocalizationEntry.h"

class LocalizationParser : public Component {
 public:
  /// Points the sheet service at another base address ("http://127.0.0.1:8080" for a local server).
  static constexpr const char* HOST_ENVIRONMENT_VARIABLE = "BRIMVAULT_SHEET_HOST";

  using SpreadsheetDownloaded = Event<const GoogleSpreadsheetResponse&>;
  static inline SpreadsheetDownloaded OnSpreadsheetDownloaded;

  float maxResponceTime = 5;
  bool isDebug = false;
  /// The spreadsheet service's host name.
  std::string spreadsheetHost;
  /// The id of the sheet being downloaded.
  std::string spreadsheetTitle;

  /// Starts the download unless the dictionary is already built. An id with characters other than
  /// letters, digits, '_' and '-' is not fetched: the listeners get an empty reply at once.
  void DownloadSpreadsheet(const std::string& sheetId);
  std::string GetSpreadsheetURL(const std::string& sheetId) const;
  static bool IsValidSheetId(std::string_view sheetId);

  /// One entry per line after the header (faulty lines become the empty entry), header codes mapped by
  /// the language holder.
  static std::vector<LocalizationEntry> GetEntriesFromDownloadedText(std::string_view text);
  /// The same with the header codes mapped by `languageOf`.
  static std::vector<LocalizationEntry> GetEntriesFromDownloadedText(
      std::string_view text, const std::function<Language(std::string_view)>& languageOf);

  void OnDestroy() override;

  static void Describe(Fields<LocalizationParser>& f) {
    f("maxResponceTime", &LocalizationParser::maxResponceTime);
    f("isDebug", &LocalizationParser::isDebug);
    f("spreadsheetHost", &LocalizationParser::spreadsheetHost);
  }

 private:
  Routine DownloadAsync();
  /// Ends the download with an empty reply.
  void BreakOff(std::string_view why);

  HttpHandle request_;
};
