#pragma once
// The debug log: stderr, an optional log file, and a capture for tests. Lines on stderr and in the file
// read "[level] seconds text", the seconds counted from the start of the run (StartRun).
#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
  static void Exception(std::string_view context, const std::exception& e) {
    Write(LogLevel::Exception, fmt::format("{}: {}", context, e.what()));
  }

  template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  static void Write(LogLevel level, std::string_view text);

  /// Also append every line to this file (empty path: stop).
  static void SetFile(const std::string& path);
  /// Starts the run's clock and writes the line that opens the run, with the date and time, so the runs
  /// appended to one file stay apart.
  static void StartRun(std::string_view program);
  /// Silence stderr (tests keep the log in their capture instead).
  static void SetEcho(bool toStderr);
  /// Every line also goes here; returns the previous sink.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static Sink SetSink(Sink sink);
  static const char* LevelName(LogLevel level);
};
