// A scene file as the game loads it: the shipped content folder with the fuzzed bytes as its only scene,
// built by the content loader with every component of the game registered, among the prototypes (where
// nothing runs), in a fresh runtime for each input.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzText.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;

namespace {
struct Folder {
  fs::path dir = fs::temp_directory_path() / ("brimvault-content-fuzz-" + std::to_string(::getpid()));
  Folder() {
    fs::create_directories(dir / "scenes");
    for (const auto& e : fs::directory_iterator(BRIMVAULT_CONTENT_DIR)) {
      if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), dir / e.path().filename());
    }
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["fuzz"], "first": "fuzz"})";
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};
const Folder* g_folder = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetEcho(false);
  static const Folder folder;
  g_folder = &folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(g_folder->dir / "scenes" / "fuzz.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Runtime runtime;
  try {
    ContentLoader loader(g_folder->dir);
    loader.BuildScene("fuzz", &runtime.prototypeScene());
  } catch (const ContentError&) {
  }
  return 0;
}
