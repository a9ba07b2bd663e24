/*
 * Checks an address, starts a GET on the transport and returns a handle that the caller can poll.
 * The static Http::Get finds the running HttpSubsystem and forwards to its Get, which runs
 * CheckUrl before it builds and starts a request. Refusals come back as the same kind of handle,
 * already done with an error, so callers need one path for both. BeforeFrame pumps the transport,
 * which is what moves started requests on.
 */
#include "platform/net/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/net/CurlHttpTransport.h"

namespace {

std::string Lower(std::string s) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

/// Only this machine: a local test server may speak plain http, nobody else.
bool IsLoopbackHost(const std::string& host) {
  const std::string h = Lower(host);
  if (h == "localhost" || h == "[::1]") return true;
  in_addr v4{};
  // inet_pton accepts only a full dotted address, so a name that merely begins with "127." does
  // not match.
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  return false;
}

/// One part of a URL as libcurl parses it (the same parser that will fetch it).
std::string UrlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  // libcurl allocated the text, so it is copied into a string first and then released with
  // curl_free.
  curl_free(text);
  return out;
}

HttpHandle Refused(const std::string& url, std::string why) {
  auto request = std::make_shared<HttpRequest>(url, HttpOptions{});
  request->Fail(std::move(why));
  return request;
}

}  // namespace

std::string Http::CheckUrl(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return "Out of memory";
  std::string why;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    why = fmt::format("Not a valid address: {}", url);
  } else {
    const std::string scheme = Lower(UrlPart(u, CURLUPART_SCHEME));
    const std::string host = UrlPart(u, CURLUPART_HOST);
    if (host.empty()) {
      why = fmt::format("The address has no host: {}", url);
    } else if (scheme == "https") {
      // fine
    } else if (scheme == "http") {
      if (!IsLoopbackHost(host)) why = fmt::format("Plain http is refused for other machines; use https: {}", url);
    } else {
      why = fmt::format("Only https addresses can be fetched: {}", url);
    }
  }
  // Each branch above sets `why` instead of returning, so the parser handle is released whatever
  // the verdict.
  curl_url_cleanup(u);
  return why;
}

HttpHandle Http::Get(const std::string& url, float timeoutSeconds) {
  HttpSubsystem* http = Runtime::Exists() ? Runtime::Current().FindSubsystem<HttpSubsystem>() : nullptr;
  if (!http) return Refused(url, "No HTTP client is running");
  return http->Get(url, timeoutSeconds);
}

HttpSubsystem::HttpSubsystem(std::unique_ptr<HttpTransport> transport, HttpSettings s)
    : settings(s), transport_(transport ? std::move(transport) : std::make_unique<CurlHttpTransport>()) {}

HttpSubsystem::~HttpSubsystem() = default;

HttpHandle HttpSubsystem::Get(const std::string& url, float timeoutSeconds) {
  if (std::string why = Http::CheckUrl(url); !why.empty()) return Refused(url, std::move(why));
  HttpOptions options;
  // Zero, negative, NaN and infinite values all take the default; NaN already fails the first
  // comparison.
  options.timeoutSeconds =
      (timeoutSeconds > 0 && std::isfinite(timeoutSeconds)) ? timeoutSeconds : settings.defaultTimeoutSeconds;
  options.maxBodyBytes = settings.maxBodyBytes;
  auto request = std::make_shared<HttpRequest>(url, options);
  transport_->Start(request);
  return request;
}

void HttpSubsystem::BeforeFrame() { transport_->Pump(); }
