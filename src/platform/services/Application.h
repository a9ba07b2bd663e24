#pragma once
// The application as a whole: quitting and handing a web address to the desktop's browser.
#include <functional>
#include <string>
#include <string_view>

class Application {
 public:
  /// Asks the runtime to stop after this frame.
  static void Quit();

  /// Opens an https address in the browser through `xdg-open`, started directly (never through a shell)
  /// with the address as its one argument. Returns false, logged, for any other address or when the
  /// opener cannot be started.
  static bool OpenURL(std::string_view url);
  /// Whether OpenURL would accept the address: "https://" (any letter case) then a host, no spaces or
  /// control characters, valid UTF-8, at most 8 KiB.
  static bool IsOpenableUrl(std::string_view url);

  /// Tests: accepted addresses go to `opener` instead of the browser; an empty one restores the browser.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static UrlOpener SetUrlOpener(UrlOpener opener);
};
