#pragma once
// Texts by id in the current language. The newest dictionary is the one asked; it builds its entries
// when its scene starts, from the downloaded sheet or from the CSV shipped with the game, then raises
// OnLocalizatorInitialized and OnLanguageDataUpdated. Until then every id reads "NOT_INITIALIZED".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "services/localization/LocalizationEntry.h"

class LocalizationParser;

class LocalizationDictionary : public Component {
 public:
  using LanguageDataUpdated = Event<>;
  using LocalizatorInitialized = Event<>;
  /// After every build and every change of language: text binders re-translate.
  static inline LanguageDataUpdated OnLanguageDataUpdated;
  /// Once per built dictionary, right after its entries are set.
  static inline LocalizatorInitialized OnLocalizatorInitialized;

  static inline SingleInstance<LocalizationDictionary, InstancePolicy::NewestWins> instance;

  /// The sheet id.
  std::string onlineSpreadsheetTitle;
  std::shared_ptr<const TextAsset> offlineDictionary;
  /// Where the shipped CSV lives in the sources, for refreshing it from the sheet.
  std::string offlineSpreadsheetPathCSV;
  bool onlineGoogleSpreadsheetDictionary = false;
  bool isDebug = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The text of `id` in the current language: "NOT_INITIALIZED" before the build; an unknown id reads
  /// as the empty entry ("EMPTY" in English, "EMPTY_EMPTY" otherwise); a known id without a text in the
  /// current language reads id + "_EMPTY".
  static std::string GetWords(std::string_view id);
  /// A live dictionary exists and its entries are built (an empty sheet counts).
  static bool isInitialized();
  /// Switches the language through the language holder.
  static void SetLanguage(Language language);
  static void ResetLanguageSettings();

  /// The built entries, or nothing before the build.
  const std::optional<std::vector<LocalizationEntry>>& entries() const { return entries_; }
  /// Builds from CSV text (used at start; tests and tools may call it).
  void Build(std::string_view text);

  static void Describe(Fields<LocalizationDictionary>& f) {
    f("onlineSpreadsheetTitle", &LocalizationDictionary::onlineSpreadsheetTitle);
    f("offlineDictionary", &LocalizationDictionary::offlineDictionary);
    f("offlineSpreadsheetPathCSV", &LocalizationDictionary::offlineSpreadsheetPathCSV);
    f("onlineGoogleSpreadsheetDictionary", &LocalizationDictionary::onlineGoogleSpreadsheetDictionary);
    f("isDebug", &LocalizationDictionary::isDebug);
  }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void OnSpreadsheetResponse(const GoogleSpreadsheetResponse& response);
  std::string OfflineText() const;
  const LocalizationEntry* Find(std::string_view id) const;

  Ref<LocalizationParser> spreadsheetParser;
  std::optional<std::vector<LocalizationEntry>> entries_;
  /// The first entry of each id: the answer a scan from the top gives.
  std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> firstOfId_;
};
