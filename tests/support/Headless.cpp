/*
 * Supplies the log capture and the hand-stepped runtime that other fixtures build on.
 */
#include "support/Headless.h"

#include "platform/services/Prefs.h"

LogCapture::LogCapture() {
  Log::SetEcho(false);
  // The sink refers to this object, so the destructor must put the previous one back. Nested
  // captures have to end in reverse order.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
  Log::SetEcho(true);
}

std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    if (l.level == LogLevel::Error || l.level == LogLevel::Exception) out.push_back(l.text);
  }
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_) {
    if (l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

HeadlessTest::HeadlessTest() : runtime(std::make_unique<Runtime>()) {
  // Every test starts with empty preferences that never reach the disk.
  Prefs::OpenInMemory();
  runtime->AddSubsystem<PrefsSubsystem>();
}

HeadlessTest::~HeadlessTest() {
  // The runtime and its preferences subsystem go before the store is closed.
  runtime.reset();
  Prefs::Close();
}

void HeadlessTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime->Frame(dt);
}

void HeadlessTest::StepSeconds(float seconds, float dt) {
  // Adding 0.5 rounds to the nearest frame: 0.7 s at 0.02 s makes 35 frames.
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  Step(frames, dt);
}
