#pragma once
// What carries HTTP requests: libcurl in the game, a scripted fake in tests. Driven on the main thread only.
#include <cstddef>

#include "platform/net/HttpRequest.h"

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  /// Takes on a request whose address has already been checked. Completes it in a later Pump, never here.
  virtual void Start(const HttpHandle& request) = 0;
  /// Moves every transfer on without blocking and completes those that ended. Once per frame.
  /// Requests that were abandoned (or whose last outside handle is gone) are dropped.
  virtual void Pump() = 0;
  /// Transfers still in flight.
  virtual std::size_t activeCount() const = 0;
};
