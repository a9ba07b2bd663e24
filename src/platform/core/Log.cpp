/*
 * Formats log lines from one process-wide state, which holds the clock, echo flag, file and sink,
 * and sends them to whichever outputs are set.
 */
#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {
using Clock = std::chrono::steady_clock;
struct LogState {
  bool echo = true;
  std::ofstream file;
  Log::Sink sink;
  Clock::time_point start = Clock::now();
};
// Built on first use, so code running during static initialization can already log.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // With neither echo nor file, no line is formatted; the sink below takes the bare text, without
  // level prefix or time.
  if (s.echo || s.file.is_open()) {
    const double seconds = std::chrono::duration<double>(Clock::now() - s.start).count();
    const std::string line = fmt::format("[{}] {:.3f} {}\n", LevelName(level), seconds, text);
    if (s.echo) std::fputs(line.c_str(), stderr);
    if (s.file.is_open()) {
      s.file << line;
      // Flushed line by line, so what was logged survives a crash of the program.
      s.file.flush();
    }
  }
  if (s.sink) s.sink(level, text);
}

void Log::StartRun(std::string_view program) {
  // Reset before the opening line is written, so that line reads about 0.000 seconds.
  State().start = Clock::now();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[64];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S %z", &local);
  Info("{} started {}", program, date);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(State().sink);
  State().sink = std::move(sink);
  return old;
}
