/*
 * Vets web addresses, hands accepted ones to the desktop through a child process, and forwards
 * quit requests to the runtime. OpenURL asks IsOpenableUrl first, then passes the address to the
 * replacement opener if one is set, otherwise to SpawnOpener. Started children stay in a
 * file-level list until a later spawn finds them finished. Nothing locks the list or the
 * replacement opener, so calls must not overlap between threads.
 */
#include "platform/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

extern char** environ;

namespace {
constexpr std::size_t kMaxUrlLength = 8192;

Application::UrlOpener g_opener;
std::vector<pid_t> g_openers;  // started and not yet reaped

bool StartsWithHttps(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  return true;
}

// Valid UTF-8 with no ASCII or C1 control characters and no spaces.
bool CleanText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (b <= 0x20 || b == 0x7f) return false;
      ++i;
      continue;
    }
    // The lead byte gives the sequence length and top bits, and each following byte adds six more.
    // E2 82 AC starts as 0x02, becomes 0x82, then 0x20AC.
    int extra = 0;
    std::uint32_t cp = 0;
    if ((b & 0xe0) == 0xc0) { extra = 1; cp = b & 0x1f; }
    else if ((b & 0xf0) == 0xe0) { extra = 2; cp = b & 0x0f; }
    else if ((b & 0xf8) == 0xf0) { extra = 3; cp = b & 0x07; }
    else return false;
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3f);
    }
    static constexpr std::uint32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end. C0 AF would decode to
    // 0x2F, which is below the 0x80 minimum for two bytes.
    if (cp < kMinForLength[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    if (cp >= 0x80 && cp <= 0x9f) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

void ReapFinishedOpeners() {
  std::erase_if(g_openers, [](pid_t pid) {
    int status = 0;
    // With WNOHANG a child that is still running yields 0 and keeps its entry.
    return ::waitpid(pid, &status, WNOHANG) != 0;  // exited, or not ours to wait for any more
  });
}

bool SpawnOpener(const std::string& url) {
  ReapFinishedOpeners();
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, so the log uses rc and not errno. Success means only
  // that the process started, not that a page opened.
  const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning("Cannot open '{}': xdg-open could not be started ({})", url, std::strerror(rc));
    return false;
  }
  g_openers.push_back(pid);
  return true;
}
}  // namespace

void Application::Quit() {
  if (!Runtime::Exists()) {
    Log::Warning("Application::Quit called with no runtime");
    return;
  }
  Runtime::Current().RequestQuit();
}

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength || !StartsWithHttps(url) || !CleanText(url)) return false;
  const std::string_view rest = url.substr(8);
  // With no delimiter this is npos and the authority runs to the end of the address.
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, hostEnd);
  // A host is required; "https://@x" or "https://:443" name none.
  const std::size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host[0] != ':';
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    // The address is outside data; never echo control characters into the log.
    std::string shown;
    for (char c : url.substr(0, 200)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    Log::Error("Refused to open '{}': only https addresses without spaces or control characters are opened", shown);
    return false;
  }
  const std::string text(url);
  if (g_opener) return g_opener(text);
  return SpawnOpener(text);
}

Application::UrlOpener Application::SetUrlOpener(UrlOpener opener) {
  // The previous opener is returned so that a caller can put it back afterwards.
  UrlOpener old = std::move(g_opener);
  g_opener = std::move(opener);
  return old;
}
