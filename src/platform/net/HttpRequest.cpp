/*
 * Settles a request once: Deliver and Fail both return early when it is done, so the first outcome
 * stands and later calls change nothing.
 */
#include "platform/net/HttpRequest.h"

#include <fmt/format.h>

void HttpRequest::Deliver(int status, std::string body) {
  if (done_) return;
  status_ = status;
  if (status < 200 || status > 299) {
    // An error page is not the document that was asked for.
    error_ = fmt::format("HTTP status {}", status);
  } else if (body.size() > options_.maxBodyBytes) {
    error_ = fmt::format("The reply is larger than {} bytes", options_.maxBodyBytes);
  } else {
    body_ = std::move(body);
  }
  done_ = true;
}

void HttpRequest::Fail(std::string error, int status) {
  if (done_) return;
  status_ = status;
  // succeeded() tests for an empty error, so a failure without a text needs a stand-by message.
  error_ = error.empty() ? "The request failed" : std::move(error);
  done_ = true;
}
