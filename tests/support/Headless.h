#pragma once
// A headless runtime for tests: a fake clock stepped by hand, a captured log and empty in-memory preferences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

struct LogLine {
  LogLevel level;
  std::string text;
};

/// Captures the log while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<LogLine>& lines() const { return lines_; }
  /// Lines at error level or worse.
  std::vector<std::string> errors() const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  /// Runs `frames` frames of `dt` real seconds each.
  void Step(int frames = 1, float dt = 0.02f);
  /// Runs frames until `seconds` of real time have passed.
  void StepSeconds(float seconds, float dt = 0.02f);

  LogCapture log;
  std::unique_ptr<Runtime> runtime;
};
