#pragma once
// The user's data folder: preferences, the device id, analytics and the log file live here.
#include <filesystem>
#include <string_view>

class DataDir {
 public:
  /// Uses `dir` instead of the user's data folder (`--data-dir`); an empty path goes back to the default.
  static void SetOverride(const std::filesystem::path& dir);
  /// The folder, created (owner-only for the folder we make) when missing: the override, else
  /// $XDG_DATA_HOME/brimvault (when that is an absolute path), else ~/.local/share/brimvault.
  /// Throws std::runtime_error when no folder can be found or made.
  static std::filesystem::path Get();
  /// The folder Get() would use, neither checked nor created; empty when none can be found.
  static std::filesystem::path Path();
  /// A file inside the folder.
  static std::filesystem::path File(std::string_view name) { return Get() / name; }
};
