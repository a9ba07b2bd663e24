/*
 * Holds the content root and the list of cache clearers, and reads content files; both live in
 * function-local statics made on first use, so code running during static initialisation finds
 * them ready.
 */
#include "platform/content/Assets.h"

#include "platform/content/JsonText.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path r = "content";
  return r;
}
std::vector<std::function<void()>>& Clearers() {
  static std::vector<std::function<void()>> c;
  return c;
}
const bool kTextAssets = [] {
  Assets::RegisterKind<TextAsset>(
      "", [](const Json& spec, const std::string& name) {
        return std::make_shared<TextAsset>(TextAsset{name, spec.get<std::string>()});
      },
      true, "");
  return true;
}();
}  // namespace

// Cached assets are keyed by name alone, so a new root must empty the caches, or assets from the
// old folder would answer for the new one.
void Assets::SetRoot(std::filesystem::path root) {
  Root() = std::move(root);
  ClearCaches();
}
const std::filesystem::path& Assets::root() { return Root(); }
void Assets::OnClear(std::function<void()> clear) { Clearers().push_back(std::move(clear)); }
void Assets::ClearCaches() {
  for (auto& c : Clearers()) c();
}

std::string Assets::ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string(), "", "cannot be read (missing?)");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Json Assets::ReadJson(const std::filesystem::path& file) {
  return ParseContentJson(ReadText(file), file.string());
}
