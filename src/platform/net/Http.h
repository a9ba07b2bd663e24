#pragma once
// HTTP GET for the game: asynchronous, polled once a frame through the returned handle.
//
//   HttpHandle request = Http::Get("https://example.org/GetTime.php", 5);
//   ... each frame: if (request->done()) use request->text() or request->error()
//
// Only https addresses are fetched, with the peer's certificate and host name checked, and redirects are
// followed only to https. Plain http is allowed for this machine alone (127.0.0.0/8, localhost, ::1).
#include <memory>
#include <string>

#include "platform/core/Subsystem.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransport.h"

struct HttpSettings {
  float defaultTimeoutSeconds = 30;        // when a caller gives none
  std::size_t maxBodyBytes = 4u << 20;
};

/// Owns the transport and pumps it at the start of every frame.
class HttpSubsystem : public Subsystem {
 public:
  /// Without a transport, the libcurl one.
  explicit HttpSubsystem(std::unique_ptr<HttpTransport> transport = nullptr, HttpSettings settings = {});
  ~HttpSubsystem() override;

  HttpHandle Get(const std::string& url, float timeoutSeconds = 0);
  void BeforeFrame() override;

  HttpTransport& transport() { return *transport_; }
  HttpSettings settings;

 private:
  std::unique_ptr<HttpTransport> transport_;
};

class Http {
 public:
  /// Starts a GET through the runtime's HttpSubsystem. A time-out of 0 or less takes the default. A refused
  /// address, or no HTTP subsystem, gives a request that is already done with an error.
  static HttpHandle Get(const std::string& url, float timeoutSeconds = 0);
  /// Why an address may not be fetched, or empty when it may.
  static std::string CheckUrl(const std::string& url);
};
