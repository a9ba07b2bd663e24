#pragma once
// The whole game, headless, on the shipped content: every subsystem from the engine builder, the fake
// wall clock, scripted input, the fake HTTP transport, recording ads and analytics, UI clicks by path,
// scene loads, and a record of the log and of every scene loaded. Frames are stepped by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdsSubsystem.h"
#include "platform/analytics/Analytics.h"
#include "platform/content/ContentLoader.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/ui/UiTestDriver.h"
#include "support/Headless.h"

class FullGameTest : public ::testing::Test {
 protected:
  /// The wall clock reads this instant (2026-03-01 12:00 UTC) until the test moves it.
  static constexpr double kStartUnixSeconds = 1772366400;

  FullGameTest();
  ~FullGameTest() override;

  /// Runs `frames` frames of `dt` real seconds each.
  void Step(int frames = 1, float dt = 0.02f);
  /// Runs frames until `seconds` of real time have passed.
  void StepSeconds(float seconds, float dt = 0.02f);
  /// Loads a scene and runs the frame that builds it.
  void Enter(const std::string& scene);
  /// Presses and releases the pointer on the UI element at `path` ("Canvas/Menu/Play").
  void Click(std::string_view path) { ui->Click(path); }
  /// Plays this input script from the next frame on (the format of --input files).
  void Script(std::string_view text);

  LogCapture log;
  std::vector<std::string> scenesLoaded;
  Engine engine;
  Runtime* runtime = nullptr;
  FakeHttpTransport* http = nullptr;
  FakeAds* ads = nullptr;
  RecordingAnalytics* analytics = nullptr;
  std::optional<UiTestDriver> ui;
  std::optional<ContentLoader> content;
};
