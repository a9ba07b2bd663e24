#pragma once
// Timed input read from a text file, for tests and unattended runs (`--input FILE`). It writes through
// InputFeed as the Script source, so the game sees it exactly as it sees real devices.
//
// The file format is written out once, in FormatHelp() (ScriptedInput.cpp); `brimvault --help` prints it.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A fault in a script; the message starts with "FILE:LINE: ".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedInput {
 public:
  /// Throws InputScriptError naming the file (and the line for a bad step).
  static ScriptedInput Load(const std::string& path);
  static ScriptedInput FromString(std::string_view text, std::string sourceName = "<script>");
  /// What a script file may hold, one example per action.
  static const char* FormatHelp();

  ScriptedInput();
  ScriptedInput(ScriptedInput&&) noexcept;
  ScriptedInput& operator=(ScriptedInput&&) noexcept;
  ~ScriptedInput();

  /// Plays what is due in the frame `frame` that starts at `unscaledTime` seconds.
  void Apply(int frame, double unscaledTime);
  /// Every step has happened (and every hold has been let go).
  bool finished() const;
  std::size_t stepCount() const;
  const std::string& sourceName() const { return source_; }

  struct Step;

 private:
  std::vector<Step> steps_;
  std::string source_;
};
