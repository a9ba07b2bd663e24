#pragma once
// A scripted transport for tests: replies, errors and hangs per address, counted in frames.
#include <map>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"

class FakeHttpTransport : public HttpTransport {
 public:
  /// Every GET of `url` gets this reply at the `delayFrames`-th pump after it started (0: the first pump).
  void Reply(const std::string& url, std::string body, int status = 200, int delayFrames = 0);
  /// Every GET of `url` fails with this transport error.
  void Fail(const std::string& url, std::string error, int delayFrames = 0);
  /// Every GET of `url` stays in flight until its time-out (counted in real frame time).
  void Hang(const std::string& url);
  /// Forgets all scripts. Requests already in flight keep theirs.
  void Clear() { scripts_.clear(); }

  /// Addresses asked for, in order.
  const std::vector<std::string>& requested() const { return requested_; }

  void Start(const HttpHandle& request) override;
  void Pump() override;
  std::size_t activeCount() const override { return inFlight_.size(); }

 private:
  struct Script {
    enum Kind { Reply, Fail, Hang } kind = Reply;
    std::string body;  // or the error text
    int status = 200;
    int delayFrames = 0;
  };
  struct InFlight {
    HttpHandle request;
    Script script;
    bool scripted = false;
    int pumps = 0;
    double elapsed = 0;
  };
  std::map<std::string, Script> scripts_;
  std::vector<InFlight> inFlight_;
  std::vector<std::string> requested_;
};
