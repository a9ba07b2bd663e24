/*
 * Works out where the user's data lives, trying the override, then XDG_DATA_HOME, then the home
 * folder. Path only names the place and turns a failure into an empty path; Get also creates the
 * folder and throws. Only the override is remembered, so changes to the environment count from the
 * next call.
 */
#include "platform/services/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace {
std::filesystem::path g_override;

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  // No usable $HOME (a service account, a stripped environment): ask the user database.
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    // The entry's strings point into `buf`; the returned path copies the text before the buffer
    // goes away.
    return found->pw_dir;
  }
  return {};
}

std::filesystem::path DefaultDir() {
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "brimvault";
  }
  const std::filesystem::path home = HomeDir();
  if (home.empty()) throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor a home folder is set");
  return home / ".local" / "share" / "brimvault";
}
}  // namespace

void DataDir::SetOverride(const std::filesystem::path& dir) { g_override = dir; }

std::filesystem::path DataDir::Path() {
  if (!g_override.empty()) return g_override;
  try {
    return DefaultDir();
  } catch (const std::runtime_error&) {
    return {};
  }
}

std::filesystem::path DataDir::Get() {
  const std::filesystem::path dir = g_override.empty() ? DefaultDir() : g_override;
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return dir;
  // A failure here is not checked, because the mkdir below then fails too and reports it.
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  // EEXIST is accepted because another process may have made the folder since the check above. The
  // next test catches a plain file of that name.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    throw std::runtime_error(fmt::format("cannot create the data folder '{}': {}", dir.string(), std::strerror(errno)));
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    throw std::runtime_error(fmt::format("the data folder '{}' is not a folder", dir.string()));
  }
  return dir;
}
