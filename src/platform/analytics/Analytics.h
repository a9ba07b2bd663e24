#pragma once
// Custom analytics events: a name, optionally with one parameter.
//
//   Analytics::CustomEvent("Floor complete");
//   Analytics::CustomEvent("Level complete (sewerage)", {"Level", 2});
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Subsystem.h"

using AnalyticsValue = std::variant<int, float, std::string>;

struct AnalyticsParameter {
  std::string key;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::optional<AnalyticsParameter> parameter;
  bool operator==(const AnalyticsEvent&) const = default;
};

/// Where events go: the JSON-lines file here, a vendor SDK on a device, a recording in tests.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Send(const AnalyticsEvent& event) = 0;
};

/// Holds the runtime's analytics service.
class AnalyticsSubsystem : public Subsystem {
 public:
  /// Without a service, the JSON-lines file sink (with no folder set yet: the debug log only).
  explicit AnalyticsSubsystem(std::unique_ptr<AnalyticsService> service = nullptr);
  AnalyticsService& service() { return *service_; }
  template <class T> T* serviceAs() { return dynamic_cast<T*>(service_.get()); }

 private:
  std::unique_ptr<AnalyticsService> service_;
};

class Analytics {
 public:
  /// Sends an event; false when no analytics service is running or the name is empty (logged).
  static bool CustomEvent(const std::string& name);
  static bool CustomEvent(const std::string& name, const AnalyticsParameter& parameter);
};

/// Appends one JSON object per event to `analytics.jsonl` in the data folder and traces it to the log:
///   {"time":"2026-12-26T06:19:05Z","event":"Level complete (sewerage)","parameters":{"Level":2}}
class JsonLinesAnalytics : public AnalyticsService {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path dataFolder = {}) : folder_(std::move(dataFolder)) {}
  /// The folder for the file; empty: the log only. Created when the first event is written.
  void SetDataFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  std::filesystem::path filePath() const { return folder_.empty() ? folder_ : folder_ / "analytics.jsonl"; }
  void Send(const AnalyticsEvent& event) override;
  /// The line written for an event (without the time stamp when `time` is empty).
  static std::string Line(const AnalyticsEvent& event, const std::string& time);

 private:
  std::filesystem::path folder_;
  bool reportedWriteFault_ = false;
};

/// For tests: keeps every event in order.
class RecordingAnalytics : public AnalyticsService {
 public:
  void Send(const AnalyticsEvent& event) override { events.push_back(event); }
  std::vector<std::string> names() const;
  std::vector<AnalyticsEvent> events;
};
