/*
 * Plays scripted outcomes back to requests without touching a network. Start copies the script
 * registered at that moment into the in-flight entry, so later changes to the map do not reach
 * requests already started. Pump then counts frames and elapsed time per entry and completes those
 * that are due.
 */
#include "platform/net/FakeHttpTransport.h"

#include <fmt/format.h>

#include "platform/core/Time.h"

void FakeHttpTransport::Reply(const std::string& url, std::string body, int status, int delayFrames) {
  scripts_[url] = Script{Script::Reply, std::move(body), status, delayFrames};
}

void FakeHttpTransport::Fail(const std::string& url, std::string error, int delayFrames) {
  scripts_[url] = Script{Script::Fail, std::move(error), 0, delayFrames};
}

void FakeHttpTransport::Hang(const std::string& url) { scripts_[url] = Script{Script::Hang, {}, 0, 0}; }

void FakeHttpTransport::Start(const HttpHandle& request) {
  requested_.push_back(request->url());
  InFlight f;
  f.request = request;
  if (auto it = scripts_.find(request->url()); it != scripts_.end()) {
    f.script = it->second;
    f.scripted = true;
  }
  inFlight_.push_back(std::move(f));
}

void FakeHttpTransport::Pump() {
  // Runs before any completion, so unwanted requests get no result. A use count of 1 means that
  // only this list still holds the handle.
  std::erase_if(inFlight_, [](const InFlight& f) { return f.request->abandoned() || f.request.use_count() == 1; });
  const double dt = Time::unscaledDeltaTime();
  std::erase_if(inFlight_, [dt](InFlight& f) {
    HttpRequest& r = *f.request;
    f.elapsed += dt;
    if (!f.scripted) {
      r.Fail(fmt::format("Could not resolve host (no reply scripted for {})", r.url()));
      return true;
    }
    // The count is compared before it rises: with delayFrames 2, two pumps pass and the third
    // answers. This test precedes the time-out, so an answer due in the same pump wins.
    if (f.script.kind != Script::Hang && f.pumps++ >= f.script.delayFrames) {
      if (f.script.kind == Script::Reply) {
        r.Deliver(f.script.status, f.script.body);
      } else {
        r.Fail(f.script.body);
      }
      return true;
    }
    if (f.elapsed >= r.options().timeoutSeconds) {
      r.Fail("Timeout was reached");
      return true;
    }
    return false;
  });
}
