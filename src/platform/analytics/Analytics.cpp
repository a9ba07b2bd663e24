/*
 * Packs a name and at most one parameter into an event and hands it to the service of the running
 * subsystem. JsonLinesAnalytics writes each event to the log as one line of JSON and, when it has
 * a folder, appends the same line to a file.
 */
#include "platform/analytics/Analytics.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) {
    // Through the shortest decimal text, so 0.1f is written as 0.1 and not as its double expansion.
    return std::stod(fmt::format("{}", *f));
  }
  // The last alternative: get throws if the value holds a type not handled above.
  return std::get<std::string>(v);
}

bool Send(AnalyticsEvent event) {
  if (event.name.empty()) {
    Log::Error("Analytics: an event needs a name");
    return false;
  }
  AnalyticsSubsystem* a = Runtime::Exists() ? Runtime::Current().FindSubsystem<AnalyticsSubsystem>() : nullptr;
  // With no service running the event is dropped. A true result means it was handed over, not that
  // it reached a file.
  if (!a) return false;
  a->service().Send(event);
  return true;
}

}  // namespace

// A null service selects the JSON lines one, so service_ is never empty after construction.
AnalyticsSubsystem::AnalyticsSubsystem(std::unique_ptr<AnalyticsService> service)
    : service_(service ? std::move(service) : std::make_unique<JsonLinesAnalytics>()) {}

bool Analytics::CustomEvent(const std::string& name) { return Send(AnalyticsEvent{name, std::nullopt}); }

bool Analytics::CustomEvent(const std::string& name, const AnalyticsParameter& parameter) {
  return Send(AnalyticsEvent{name, parameter});
}

std::string JsonLinesAnalytics::Line(const AnalyticsEvent& event, const std::string& time) {
  // The ordered type keeps insertion order. With no time, an event "floor" with parameter "level"
  // of 3 gives {"event":"floor","parameters":{"level":3}}.
  nlohmann::ordered_json j;
  if (!time.empty()) j["time"] = time;
  j["event"] = event.name;
  if (event.parameter) j["parameters"][event.parameter->key] = ToJson(event.parameter->value);
  // Texts come from the game and may hold anything; replace broken UTF-8 rather than fail the event.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  // Taken in UTC, as the trailing Z states.
  const std::string time = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::chrono::system_clock::now()));
  const std::string line = Line(event, time);
  Log::Info("Analytics event: {}", line);
  if (folder_.empty()) return;
  std::error_code ec;
  // The error code overload does not throw; a folder that could not be made shows up as a failed
  // write below.
  std::filesystem::create_directories(folder_, ec);
  std::ofstream out(filePath(), std::ios::app | std::ios::binary);
  out << line << '\n';
  // Flushed before the test, as a buffered write may fail only when it reaches the disk.
  out.flush();
  if (!out && !reportedWriteFault_) {
    reportedWriteFault_ = true;  // once: a full disk should not flood the log
    Log::Error("Analytics: cannot write {}", filePath().string());
  }
}

std::vector<std::string> RecordingAnalytics::names() const {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.name);
  return out;
}
