#pragma once
// Preference helpers: a read of a missing key first stores the default, so every key the game reads
// exists in the store afterwards. Bools are stored as the ints 0 and 1.
#include <string>
#include <string_view>

class Loader {
 public:
  static bool LoadBool(std::string_view prefKey, bool defaultValue);
  static int LoadInteger(std::string_view prefKey, int defaultValue);
  static float LoadFloat(std::string_view prefKey, float defaultValue);
  static std::string LoadString(std::string_view prefKey, std::string_view defText);
  static void SetBool(std::string_view prefKey, bool value);
  static int BoolToInteger(bool value) { return value ? 1 : 0; }
  static bool IntToBool(int value) { return value != 0; }
};
