#pragma once
// The command line of the `brimvault` executable and where it finds its content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

struct Options {
  bool headless = false;
  bool fixedStep = false;  // in a window too: 1/60 s of game time a frame, unpaced
  long long frames = -1;  // no limit
  std::optional<unsigned> seed;
  std::string dataDir;
  std::string contentDir;
  std::string scene;
  std::string inputFile;
  std::string screenshot;
  std::string uiLayout;
};

/// The options, or the exit code when the run ends here (0 after --help, 2 after a bad command line;
/// the message has been printed).
std::variant<Options, int> ParseCommandLine(int argc, char** argv);

/// The content folder shipped with the executable: the installed one (share/brimvault/content beside the
/// bin folder), else the one a build tree links beside the executable; empty when neither exists.
std::filesystem::path DefaultContentDir();
