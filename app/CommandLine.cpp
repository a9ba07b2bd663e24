/*
 * Turns argv into an Options value, or into an exit code when the run should stop at once.
 * ParseCommandLine binds the options to a local Options that CLI11 fills while parsing. Help text
 * ends in a footer built on demand, which lists the scenes, the folders and the input format.
 * Without --content the footer uses DefaultContentDir, the same lookup main falls back on.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <system_error>

#include "platform/content/Assets.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/DataDir.h"

namespace fs = std::filesystem;

namespace {
fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // A failed read gives an empty path, which DefaultContentDir takes as no folder found.
  return ec ? fs::path() : exe.parent_path();
}

/// The scene list of a content folder, or why it cannot be read.
std::string SceneList(const fs::path& content) {
  // A missing file, a missing key or a name that is not a string becomes text here, so a broken
  // content folder does not stop the help from printing.
  try {
    const Json build = Assets::ReadJson(content / "scenes" / "build.json");
    std::string list;
    for (const Json& name : build.at("scenes")) list += (list.empty() ? "" : ", ") + name.get<std::string>();
    return fmt::format("{} (the game starts in \"{}\")", list, build.at("first").get<std::string>());
  } catch (const std::exception& e) {
    return fmt::format("unknown: {}", e.what());
  }
}

std::string Footer(const std::string& contentOption) {
  const fs::path content = contentOption.empty() ? DefaultContentDir() : fs::path(contentOption);
  const fs::path data = DataDir::Path();
  std::string out = "\nScenes (--scene):\n  ";
  out += content.empty() ? "no content folder found" : SceneList(content);
  out += "\n\nFolders:\n";
  out += fmt::format("  content  {} (--content)\n", content.empty() ? "none found beside the executable" : content.string());
  out += fmt::format("  data     {} (--data-dir): preferences (prefs.sqlite), the log (brimvault.log), analytics\n",
                     data.empty() ? "none: set XDG_DATA_HOME or HOME" : data.string());
  out += "\nInput file (--input):\n";
  std::string format = ScriptedInput::FormatHelp();
  // Indents line by line. For "a\nb" the second search finds no newline, so stop is 3 and at
  // becomes 4, past the end; a final newline adds no blank line.
  for (std::size_t at = 0; at < format.size();) {
    const std::size_t end = format.find('\n', at);
    const std::size_t stop = end == std::string::npos ? format.size() : end;
    out += "  " + format.substr(at, stop - at) + "\n";
    at = stop + 1;
  }
  return out;
}
}  // namespace

fs::path DefaultContentDir() {
  const fs::path bin = ExecutableDir();
  // Without this check the second candidate would be plain "content", looked up in the current
  // directory.
  if (bin.empty()) return {};
  std::error_code ec;
  for (const fs::path& candidate : {bin / BRIMVAULT_CONTENT_FROM_BIN, bin / "content"}) {
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
  }
  return {};
}

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
  Options o;
  CLI::App app{"Brimvault: fight through the dungeon floors with a two-bullet gun."};
  app.add_flag("--headless", o.headless, "Run without a window, sound or real-time pacing");
  app.add_flag("--fixed-step", o.fixedStep,
               "In a window too, advance 1/60 s of game time a frame without real-time pacing (reproducible recordings)");
  app.add_option("--frames", o.frames, "Quit after this many frames (at least 1)")
      ->check(CLI::Validator(
          [](std::string& text) {
            // An empty string means accepted in CLI11; other text is the error shown. Both 0 and
            // -1 are refused, so the -1 that stands for no limit cannot be typed in.
            long long n = 0;
            return CLI::detail::lexical_cast(text, n) && n >= 1 ? std::string() : "--frames needs a whole number of at least 1";
          },
          "POSITIVE", "AtLeastOne"));
  app.add_option("--seed", o.seed, "Seed of the random source");
  app.add_option("--data-dir", o.dataDir, "Folder for preferences, the log and analytics");
  app.add_option("--content", o.contentDir, "The content folder");
  app.add_option("--scene", o.scene, "Start in this scene instead of the first one");
  app.add_option("--input", o.inputFile, "Scripted input file (format below)")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshot, "Write the last drawn frame as a PNG when quitting");
  app.add_option("--ui-layout", o.uiLayout,
                 "Write every UI element's screen rectangle, shown flag and text as JSON when quitting");
  // Holds o by reference and runs when help is produced, so it reads contentDir as it stands then,
  // not as it was here.
  app.footer([&o] { return Footer(o.contentDir); });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the message and returns 0 for help and other values for errors, which are folded
    // into 2.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  return o;
}
