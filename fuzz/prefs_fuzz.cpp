// The preference store opened on a file of fuzzed bytes: whatever the file holds, the store opens (moving a
// damaged file aside), reads, writes and commits. With BRIMVAULT_FUZZ_SEED=FILE it writes a sound store to
// FILE and exits, to seed the corpus.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzText.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace fs = std::filesystem;

namespace {
void WriteSeed(const fs::path& file) {
  Prefs::OpenFile(file);
  Prefs::SetInt("MAIN_CURRENCY", 1250);
  Prefs::SetFloat("SFX_VOLUME", 0.5f);
  Prefs::SetString("LANGUAGE", "English");
  Prefs::Close();
  // Fold the write-ahead log into the file, so that the seed is one file.
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
}

// A scratch folder of this process, removed when it ends.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("brimvault-prefs-fuzz-" + std::to_string(::getpid()));
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const fs::path& Folder() {
  static const Scratch scratch;
  return scratch.dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetEcho(false);
  if (const char* seed = std::getenv("BRIMVAULT_FUZZ_SEED")) {
    WriteSeed(seed);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = Folder() / "prefs.sqlite";
  fs::remove_all(Folder());
  fs::create_directories(Folder());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Prefs::OpenFile(file);
  Prefs::GetInt("MAIN_CURRENCY");
  Prefs::GetString("LANGUAGE");
  Prefs::SetInt("MAIN_CURRENCY", 7);
  Prefs::Save();
  Prefs::Close();
  return 0;
}
