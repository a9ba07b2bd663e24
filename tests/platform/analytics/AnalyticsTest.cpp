/*
 * Sends events through the static `Analytics::CustomEvent` facade and checks what the service
 * behind it keeps. A local `Runtime` has to exist before a service is added to it, and the facade
 * then reaches that service without being handed it. The file-backed tests point the service into
 * a `TempFolder` and read the result back from disk, while the facade test looks into a recording
 * service in memory. `LogCapture` shows what was echoed or reported on the way.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "support/Headless.h"

namespace {

namespace fs = std::filesystem;

// Composes a path but does not create it, so a test that needs the folder to exist makes it
// itself. The destructor removes the whole tree; `remove_all` on a path that was never created
// just removes nothing.
class TempFolder {
 public:
  TempFolder() : path_(fs::temp_directory_path() / ("brimvault-analytics-" + std::to_string(getpid()) + "-" +
                                                    std::to_string(counter_++))) {}
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  // Shared by the instances of one process, so two folders in the same run get different names;
  // the process id in the name separates runs going on side by side.
  static inline int counter_ = 0;
  fs::path path_;
};

// A file that cannot be opened gives an empty vector, because the first `getline` fails. A line
// that is not complete JSON makes `parse` throw, which fails the calling test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsFile, OneJsonLinePerEventInTheDataFolder) {
  Runtime runtime;
  LogCapture log;
  TempFolder data;
  // Neither "nested" nor its parent exists yet, so the service has to create both levels.
  runtime.AddSubsystem<AnalyticsSubsystem>(std::make_unique<JsonLinesAnalytics>(data.path() / "nested"));

  EXPECT_TRUE(Analytics::CustomEvent("First entrance in game"));
  EXPECT_TRUE(Analytics::CustomEvent("Level complete (sewerage)", {"Level", 2}));
  EXPECT_TRUE(Analytics::CustomEvent("Session length", {"Count", 0.1f}));
  EXPECT_TRUE(Analytics::CustomEvent("Using interactable object", {"Name:", "Gun table"}));

  const auto lines = ReadLines(data.path() / "nested" / "analytics.jsonl");
  // Must be an ASSERT: the lines below index up to `lines[3]`, which a shorter vector does not
  // have.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "First entrance in game");
  EXPECT_FALSE(lines[0].contains("parameters"));
  EXPECT_EQ(lines[1]["parameters"], nlohmann::json({{"Level", 2}}));
  // Compared as text because the value goes in as a float: widened to double, 0.1f would be
  // written as 0.10000000149011612.
  EXPECT_EQ(lines[2]["parameters"]["Count"].dump(), "0.1");
  EXPECT_EQ(lines[3]["parameters"]["Name:"], "Gun table");
  // Checks the length alone; 20 characters is what a stamp of the form YYYY-MM-DDTHH:MM:SSZ takes.
  for (const auto& l : lines) EXPECT_EQ(l["time"].get<std::string>().size(), 20u) << l;
  // Pins "time" as the first key. A default `nlohmann::json` object sorts its keys and would put
  // "event" first.
  EXPECT_TRUE(log.Contains("Analytics event: {\"time\""));
  EXPECT_TRUE(log.Contains("\"event\":\"Level complete (sewerage)\",\"parameters\":{\"Level\":2}"));
}

TEST(AnalyticsFile, UnwritableFolderIsReportedOnceAndTheGameGoesOn) {
  Runtime runtime;
  LogCapture log;
  TempFolder data;
  fs::create_directories(data.path());
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // service gets its path. No folder can be made where a plain file stands.
  std::ofstream(data.path() / "blocker") << "a file where the folder should be";
  runtime.AddSubsystem<AnalyticsSubsystem>(std::make_unique<JsonLinesAnalytics>(data.path() / "blocker"));
  Analytics::CustomEvent("Death");
  Analytics::CustomEvent("Death");
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST(AnalyticsFacade, RecordsInOrderAndRefusesWhatCannotBeSent) {
  Runtime runtime;
  LogCapture log;
  EXPECT_FALSE(Analytics::CustomEvent("Death")) << "no service running";

  auto& a = runtime.AddSubsystem<AnalyticsSubsystem>(std::make_unique<RecordingAnalytics>());
  RecordingAnalytics& rec = *a.serviceAs<RecordingAnalytics>();
  Analytics::CustomEvent("Death");
  Analytics::CustomEvent("Boss complete", {"Setting", "library"});
  EXPECT_FALSE(Analytics::CustomEvent(""));
  // Two calls were refused by now, the one without a service and the one with an empty name, yet
  // the whole test logs a single error.
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(rec.events, (std::vector<AnalyticsEvent>{{"Death", std::nullopt},
                                                     {"Boss complete", AnalyticsParameter{"Setting", "library"}}}));
}

}  // namespace
