/*
 * Reports the desktop's language and hands out a random identifier that persists in the data
 * folder. An id request tries the cached value, then the stored file, then a new id that WriteId
 * tries to save. The cache remembers which path its id belongs to, so a changed data folder is
 * read afresh, and an empty path marks an id made without a folder. The globals are unlocked.
 */
#include "platform/services/Device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/DataDir.h"

namespace {
std::optional<SystemLanguage> g_languageOverride;

struct CachedId {
  std::filesystem::path file;  // where it came from; a new data folder reads its own
  std::string id;
};
CachedId g_id;

constexpr std::size_t kIdLength = 32;

// Anything but 32 lowercase hex digits counts as no id, so a truncated or edited file gets
// replaced.
bool IsId(std::string_view text) {
  if (text.size() != kIdLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NewId() {
  // From the system's entropy source, not the game's seeded Random: `--seed` must not make ids collide.
  std::random_device entropy;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  while (id.size() < kIdLength) {
    std::uint32_t bits = entropy();
    // Each 32-bit draw supplies eight digits, lowest four bits first, so four draws fill the id.
    for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id += kHex[bits & 15];
  }
  return id;
}

std::optional<std::string> ReadId(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string text;
  std::getline(in, text);
  if (!IsId(text)) return std::nullopt;
  return text;
}

// Writes a new id with an owner-only file. link() refuses to replace an existing file, so when two
// runs race, both end up with the one that got there first.
std::optional<std::string> WriteId(const std::filesystem::path& file, const std::string& id, std::string& why) {
  // The process id keeps the temporary files of two simultaneous runs apart.
  const std::string temp = file.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  const std::string line = id + "\n";
  // The contents are flushed before link() gives them the final name, so that name is not given to
  // a half-written file.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  why = written ? "" : std::strerror(errno);
  ::close(fd);
  std::optional<std::string> result;
  if (written) {
    std::error_code ec;
    std::filesystem::remove(file, ec);  // an unreadable old file
    if (::link(temp.c_str(), file.c_str()) == 0) result = id;
    else if (errno == EEXIST) result = ReadId(file);
    else why = std::strerror(errno);
    // Reached when another file took the name first but ReadId rejects what it holds.
    if (!result && why.empty()) why = "the file is unreadable";
  }
  ::unlink(temp.c_str());
  return result;
}
}  // namespace

SystemLanguage Device::systemLanguage() {
  if (g_languageOverride) return *g_languageOverride;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && value[0] != '\0') return SystemLanguageFromLocale(value);
  }
  return SystemLanguage::English;  // nothing set: the C locale
}

void Device::OverrideSystemLanguage(std::optional<SystemLanguage> language) { g_languageOverride = language; }

std::string Device::deviceUniqueIdentifier() {
  std::filesystem::path file;
  try {
    file = DataDir::File("device-id");
  } catch (const std::exception& e) {
    // Makes an id only if none is cached or the cached one belongs to a file, so repeated calls
    // return the same id and warn once.
    if (g_id.id.empty() || !g_id.file.empty()) {
      Log::Warning("Device id: {}; using an id for this run only", e.what());
      g_id = {{}, NewId()};
    }
    return g_id.id;
  }
  if (!g_id.id.empty() && g_id.file == file) return g_id.id;

  if (std::optional<std::string> stored = ReadId(file)) {
    g_id = {file, *stored};
    return g_id.id;
  }
  std::string why;
  const std::string fresh = NewId();
  if (std::optional<std::string> kept = WriteId(file, fresh, why)) {
    g_id = {file, *kept};
  } else {
    Log::Warning("Device id: cannot keep it in '{}' ({}); using an id for this run only", file.string(), why);
    // Caching under the file's path, even though saving failed, keeps the id steady and avoids
    // another attempt on each call.
    g_id = {file, fresh};
  }
  return g_id.id;
}
