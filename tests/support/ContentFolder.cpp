/*
 * Gives each test a temporary content folder, filled through Write and read through a single
 * loader that Load opens when first needed and Reload replaces after files have changed.
 */
#include "support/ContentFolder.h"

#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

ContentFolderTest::ContentFolderTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id and the full test name keep test runs in parallel processes out of each other's
  // folders.
  dir = fs::temp_directory_path() /
        ("brimvault-content-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
  fs::remove_all(dir);
  Write("scenes/build.json", R"({"scenes": ["one", "two"], "first": "one"})");
  Write("scenes/one.json", R"({"objects": []})");
  Write("scenes/two.json", R"({"objects": []})");
}

ContentFolderTest::~ContentFolderTest() {
  loader.reset();
  fs::remove_all(dir);
}

void ContentFolderTest::Write(const std::string& relativePath, const std::string& text) {
  fs::create_directories((dir / relativePath).parent_path());
  std::ofstream(dir / relativePath) << text;
}

ContentLoader& ContentFolderTest::Load() { return loader ? *loader : Reload(); }

ContentLoader& ContentFolderTest::Reload() {
  // The old loader is destroyed before a new one opens the same folder.
  loader.reset();
  loader.emplace(dir);
  loader->Install(*runtime);
  return *loader;
}

std::string ContentFolderTest::ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}
