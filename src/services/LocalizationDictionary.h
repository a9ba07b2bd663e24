#pragma once
// Texts by id in the current language. Until the dictionary is built every id reads as itself.
#include <string>
#include <string_view>

class LocalizationDictionary {
 public:
  static inline bool isInitialized = false;
  static std::string GetWords(std::string_view id) { return std::string(id); }
};
