/*
 * Finds or starts the X display that window tests draw on. The first call to Get runs the
 * constructor, which takes an existing DISPLAY or spawns Xvfb and waits for its display number;
 * the outcome is kept for the whole process, and the destructor stops the server again.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

namespace {
// Returns the first executable match in PATH order, or an empty string; empty PATH entries are
// skipped.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}
}  // namespace

VirtualDisplay& VirtualDisplay::Get() {
  static VirtualDisplay display;
  return display;
}

VirtualDisplay::VirtualDisplay() {
  if (const char* d = std::getenv("DISPLAY"); d && *d) {
    // pid_ stays -1 here, so the destructor leaves a display it did not start alone.
    available_ = true;
    return;
  }
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) {
    reason_ = "no DISPLAY and no Xvfb installed";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    reason_ = "cannot make a pipe for Xvfb";
    return;
  }
  // Xvfb picks a free display itself and writes its number to the pipe: no race with other test runs.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or the read below would never see end of file if
  // Xvfb died.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    reason_ = "cannot start Xvfb";
    return;
  }
  // Stored before the wait, so the destructor also stops a server that never reported its number.
  pid_ = pid;
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Start-up wait only; nothing the tests check depends on how long this takes.
  while (poll(&p, 1, 15000) > 0) {
    char c;
    // End of file, a read error or the closing newline ends the number.
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    reason_ = "Xvfb did not start";
    return;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  available_ = true;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    unsetenv("DISPLAY");
  }
}
