#pragma once
// The player's stored preferences: int, float and string values by key, kept in SQLite.
//
// Reads come from an in-memory copy. Writes go to the copy and into an open transaction that is committed
// at the end of every frame (PrefsSubsystem), on Save and on Close, so a crash loses at most the writes of
// the frame it happened in. A value keeps the kind it was written with: reading it as another kind gives
// the caller's default (an int written under "volume" reads as the default float).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Subsystem.h"

class Prefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Commits the writes made so far.
  static void Save();

  /// Uses the store file at `path` (made when missing). A file that is not a database, has a header of a
  /// format or version this build cannot write, or fails its integrity check is renamed to "<name>.damaged-<UTC time>", logged as an error, and replaced by an
  /// empty store. Returns false when the file cannot be used at all (locked, unreadable folder ...): the
  /// error is logged and the values live in memory for this run.
  static bool OpenFile(const std::filesystem::path& path);
  /// OpenFile on "prefs.sqlite" in the data folder (DataDir).
  static bool OpenDefault();
  /// An empty store that is never written to disk (tests). Also what the calls use when nothing is open.
  static void OpenInMemory();
  /// Commits and closes the store.
  static void Close();
  /// The store file in use; empty for an in-memory store.
  static std::filesystem::path FilePath();
};

/// Commits the frame's preference writes at the end of every frame, and once more when the runtime ends.
class PrefsSubsystem : public Subsystem {
 public:
  ~PrefsSubsystem() override { Prefs::Save(); }
  void EndFrame() override { Prefs::Save(); }
};
