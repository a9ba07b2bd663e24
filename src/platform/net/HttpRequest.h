#pragma once
// One HTTP GET in flight: the caller polls it once a frame; the transport fills it in on the main thread.
#include <cstddef>
#include <memory>
#include <string>

struct HttpOptions {
  float timeoutSeconds = 30;               // whole transfer, connection included
  std::size_t maxBodyBytes = 4u << 20;     // a longer reply is broken off with an error
};

class HttpRequest {
 public:
  HttpRequest(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {}

  const std::string& url() const { return url_; }
  const HttpOptions& options() const { return options_; }

  /// True once a reply or an error is in; never changes after that.
  bool done() const { return done_; }
  /// Done without an error.
  bool succeeded() const { return done_ && error_.empty(); }
  /// The reply body (UTF-8 as sent); empty unless the request succeeded.
  const std::string& text() const { return body_; }
  /// Why it failed; empty while pending and on success.
  const std::string& error() const { return error_; }
  /// The HTTP status of the last reply, 0 when none arrived.
  int status() const { return status_; }

  /// The caller no longer wants the reply: the transfer is dropped and the request never completes.
  /// Dropping the last handle has the same effect.
  void Abandon() { abandoned_ = true; }
  bool abandoned() const { return abandoned_; }

  // ---- for transports ----
  /// A whole reply arrived. A status outside 2xx or a body over the cap becomes an error with no body.
  void Deliver(int status, std::string body);
  /// The transfer failed before a usable reply arrived.
  void Fail(std::string error, int status = 0);

 private:
  std::string url_;
  HttpOptions options_;
  std::string body_, error_;
  int status_ = 0;
  bool done_ = false;
  bool abandoned_ = false;
};

using HttpHandle = std::shared_ptr<HttpRequest>;
