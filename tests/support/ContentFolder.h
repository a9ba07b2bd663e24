#pragma once
// A headless runtime with a content folder of the test's own, written file by file in a temporary folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/content/ContentLoader.h"
#include "support/Headless.h"

class ContentFolderTest : public HeadlessTest {
 protected:
  /// A folder with a two-scene build list ("one" first, "two"), both empty.
  ContentFolderTest();
  ~ContentFolderTest() override;

  void Write(const std::string& relativePath, const std::string& text);
  /// The loader of the folder, opened on first use and installed as the runtime's scene builder.
  ContentLoader& Load();
  /// A fresh loader (after files changed), replacing the one in use.
  ContentLoader& Reload();
  /// The message of the content fault `f` raises, or "" when it raises none.
  static std::string ErrorOf(const std::function<void()>& f);
  /// The message of the fault loading a template raises, or "".
  std::string TemplateError(const std::string& name) {
    return ErrorOf([&] { Load().Template(name); });
  }

  std::filesystem::path dir;
  std::optional<ContentLoader> loader;
};
