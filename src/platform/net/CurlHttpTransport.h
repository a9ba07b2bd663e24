#pragma once
// The real transport: libcurl's multi interface, advanced without blocking once a frame on the main thread.
#include <memory>
#include <vector>

#include "platform/net/HttpTransport.h"

class CurlHttpTransport : public HttpTransport {
 public:
  CurlHttpTransport();
  ~CurlHttpTransport() override;
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

  void Start(const HttpHandle& request) override;
  void Pump() override;
  std::size_t activeCount() const override { return transfers_.size(); }

  struct Transfer;

 private:
  void Remove(Transfer& t);

  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};
