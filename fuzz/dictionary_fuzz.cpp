// The dictionary sheet as it comes from the network: CSV lines of quoted cells.
#include "FuzzText.h"
#include "platform/core/Log.h"
#include "services/localization/SheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  const auto languageOf = [](std::string_view code) {
    if (code == "RUS") return Language::Russian;
    if (code == "GER") return Language::German;
    return Language::English;
  };
  for (const LocalizationEntry& entry : ReadSheet(AsText(data, size), languageOf)) (void)entry.GetWord(Language::Russian);
  return 0;
}
