// The brimvault executable: reads the command line, opens the content folder and runs the game from its
// first scene, in a window or headless.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "CommandLine.h"

#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Window.h"
#include "platform/services/DataDir.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "platform/ui/UiLayoutReport.h"

// Failures reported during start-up return 2, a report or screenshot that cannot be written
// returns 1, and a finished run returns 0.
int main(int argc, char** argv) {
  auto parsed = ParseCommandLine(argc, argv);
  if (const int* code = std::get_if<int>(&parsed)) return *code;
  Options& o = std::get<Options>(parsed);
  if (o.contentDir.empty()) {
    o.contentDir = DefaultContentDir().string();
    if (o.contentDir.empty()) {
      std::fprintf(stderr, "brimvault: no content folder beside the executable; name one with --content\n");
      return 2;
    }
  }

  // The override has to be set before the data folder is used below, or the log would go to the
  // default one.
  if (!o.dataDir.empty()) DataDir::SetOverride(o.dataDir);
  std::string logFile;
  try {
    logFile = DataDir::File("brimvault.log").string();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimvault: %s\n", e.what());
    return 2;
  }
  // The seed is optional, so --seed 0 still seeds the generator instead of counting as not given.
  if (o.seed) Random::InitState(*o.seed);

  Log::SetFile(logFile);
  Log::StartRun("Brimvault");
  Prefs::OpenDefault();
  // An optional lets the construction sit inside the try while the loader lives on to the end of
  // main. Declared before engine, it is destroyed after it.
  std::optional<ContentLoader> content;
  try {
    content.emplace(o.contentDir);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "brimvault: %s\n", e.what());
    return 2;
  }
  const std::string first = o.scene.empty() ? content->firstScene() : o.scene;
  // A negative index means the name is not in the build list; checking here reports a mistyped
  // --scene before a window opens.
  if (SceneManager::BuildIndexOf(first) < 0) {
    std::fprintf(stderr, "brimvault: there is no scene '%s' in %s/scenes/build.json\n", first.c_str(),
                 o.contentDir.c_str());
    return 2;
  }
  try {
    PhysicsSettings::Load(o.contentDir + "/physics.json");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimvault: %s\n", e.what());
    return 2;
  }
  RenderSettings renderSettings;
  renderSettings.window = !o.headless;
  renderSettings.title = "Brimvault";
  Engine engine;
  try {
    // Headless runs get no input devices and silent audio, but rendering is still configured,
    // without a window.
    engine = EngineBuilder()
                 .InputDevices(o.headless ? InputSubsystem::Devices::None : InputSubsystem::Devices::Sdl)
                 .Audio(o.headless ? AudioSubsystem::Output::Silent : AudioSubsystem::Output::Device)
                 .Render(renderSettings)
                 .Build();
  } catch (const WindowError& e) {
    std::fprintf(stderr, "brimvault: no window could be opened (%s); use --headless to run without one\n", e.what());
    return 2;
  }
  Runtime& runtime = *engine.runtime;
  RenderSystem* render = engine.render;
  if (!o.inputFile.empty()) {
    try {
      engine.input->LoadScript(o.inputFile);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brimvault: %s\n", e.what());
      return 2;
    }
  }
  content->Install(runtime);
  runtime.RequestSceneLoad(first);

  using WallClock = std::chrono::steady_clock;
  const float headlessDelta = 1.0f / 60.0f;
  auto last = WallClock::now();
  // --frames 3 runs frames 0, 1 and 2. The default of -1 makes the limit test true at once,
  // leaving a quit request as the way out.
  for (long long frame = 0; !runtime.quitRequested() && (o.frames < 0 || frame < o.frames); ++frame) {
    float dt = headlessDelta;
    if (!o.headless && !o.fixedStep) {
      // A target of 0 or less falls back to 60; 30 sets the wake-up about 33 ms after the last
      // one.
      const int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
      const auto due = last + std::chrono::duration<double>(1.0 / target);
      std::this_thread::sleep_until(due);
      const auto now = WallClock::now();
      // After a 0.5 s stall the game advances 0.1 s, so a hitch does not become one huge step.
      // last then takes the actual wake-up time, so lost time is not made up by shorter frames.
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    runtime.Frame(dt);
  }
  // Written before NotifyQuit, so the report shows the elements as the last frame left them.
  if (!o.uiLayout.empty()) {
    try {
      WriteUiLayoutReport(o.uiLayout);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brimvault: %s\n", e.what());
      Prefs::Close();
      return 1;
    }
  }
  runtime.NotifyQuit();
  if (!o.screenshot.empty() && !render->WriteScreenshot(o.screenshot)) {
    std::fprintf(stderr, "brimvault: the screenshot %s could not be written\n", o.screenshot.c_str());
    Prefs::Close();
    return 1;
  }
  Prefs::Close();
  return 0;
}
