// The brimvault executable: reads the command line, opens the content folder and runs the game from its
// first scene, in a window or headless.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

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

namespace {
struct Options {
  bool headless = false;
  long long frames = -1;
  std::optional<unsigned> seed;
  std::string dataDir;
  std::string contentDir;
  std::string scene;
  std::string inputFile;
  std::string screenshot;
};

std::string DefaultContentDir() {
  if (std::filesystem::is_directory("content")) return "content";
  return BRIMVAULT_SOURCE_CONTENT;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Brimvault: fight through the dungeon floors with a two-bullet gun."};
  app.add_flag("--headless", o.headless, "Run without a window, sound or real-time pacing");
  app.add_option("--frames", o.frames, "Quit after this many frames")->check(CLI::PositiveNumber);
  app.add_option("--seed", o.seed, "Seed of the random source");
  app.add_option("--data-dir", o.dataDir, "Folder for preferences, logs and analytics");
  app.add_option("--content", o.contentDir, "The content folder");
  app.add_option("--scene", o.scene, "Start in this scene instead of the first one");
  app.add_option("--input", o.inputFile, "Scripted input file")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshot, "Write the last drawn frame as a PNG when quitting");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (o.contentDir.empty()) o.contentDir = DefaultContentDir();

  if (!o.dataDir.empty()) DataDir::SetOverride(o.dataDir);
  if (o.seed) Random::InitState(*o.seed);

  Log::SetFile(DataDir::File("brimvault.log").string());
  Prefs::OpenDefault();
  std::optional<ContentLoader> content;
  try {
    content.emplace(o.contentDir);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "brimvault: %s\n", e.what());
    return 2;
  }
  const std::string first = o.scene.empty() ? content->firstScene() : o.scene;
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
  for (long long frame = 0; !runtime.quitRequested() && (o.frames < 0 || frame < o.frames); ++frame) {
    float dt = headlessDelta;
    if (!o.headless) {
      const int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
      const auto due = last + std::chrono::duration<double>(1.0 / target);
      std::this_thread::sleep_until(due);
      const auto now = WallClock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    runtime.Frame(dt);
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
