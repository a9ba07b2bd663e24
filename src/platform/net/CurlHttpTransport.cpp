/*
 * Runs HTTP GET requests through one libcurl multi handle. Start configures a transfer and adds it
 * to the handle; repeated calls to Pump then move the data, which OnBody gathers until the
 * transfer ends. Pump hands the outcome to the request through Deliver or Fail and removes the
 * transfer. Requests that nobody holds any longer are dropped without a report.
 */
#include "platform/net/CurlHttpTransport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

// libcurl keeps raw pointers to this object and its error buffer, so its address must not change
// while the transfer runs.
struct CurlHttpTransport::Transfer {
  CURL* easy = nullptr;
  HttpHandle request;
  std::string body;
  // Records why OnBody stopped, because libcurl itself reports only a failed write.
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<CurlHttpTransport::Transfer*>(user);
  const std::size_t n = size * count;
  // Tested before appending, so the body never exceeds the cap: with 90 of 100 bytes held, a block
  // of 20 is refused whole.
  if (t->body.size() + n > t->request->options().maxBodyBytes) {
    t->overCap = true;
    return 0;  // makes libcurl break the transfer off
  }
  t->body.append(data, n);
  return n;
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

std::string CurlErrorText(CURLcode code, const char* detail) {
  if (detail && *detail) return fmt::format("{} ({})", curl_easy_strerror(code), detail);
  return curl_easy_strerror(code);
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
  static std::once_flag once;
  // The global setup belongs to the process, so further transports must not repeat it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
  for (auto& t : transfers_) {
    t->request->Fail("The HTTP client was shut down");
    // Easy handles are detached and freed before the multi handle that they belong to.
    curl_multi_remove_handle(Multi(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  transfers_.clear();
  curl_multi_cleanup(Multi(multi_));
}

void CurlHttpTransport::Start(const HttpHandle& request) {
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->easy = curl_easy_init();
  if (!t->easy || !multi_) {
    request->Fail("The HTTP client could not be set up");
    if (t->easy) curl_easy_cleanup(t->easy);
    return;
  }
  CURL* e = t->easy;
  const HttpOptions& o = request->options();
  // The cap of one day bounds the number before the cast. Rounding up turns 0.0004 seconds into 1
  // ms; rounding down would give 0, which libcurl reads as no limit.
  const long timeoutMs = static_cast<long>(std::ceil(std::min(o.timeoutSeconds, 86400.0f) * 1000.0f));
  curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  // The first address may be http or https, but a redirect is followed only to https.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A proxy from the environment must never see requests meant for this machine.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // Stops a reply early when its announced size is too large; OnBody covers replies that announce
  // none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Brimvault");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Lets Pump get from a finished easy handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
    request->Fail("The HTTP client could not start the request");
    curl_easy_cleanup(e);
    return;
  }
  // Stored only once libcurl has accepted it, so the list holds just the handles that need
  // detaching. Moving the pointer leaves the Transfer where it is.
  transfers_.push_back(std::move(t));
}

void CurlHttpTransport::Remove(Transfer& t) {
  curl_multi_remove_handle(Multi(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  // Destroys the Transfer, so t must not be used after this.
  std::erase_if(transfers_, [&t](const std::unique_ptr<Transfer>& p) { return p.get() == &t; });
}

void CurlHttpTransport::Pump() {
  // Nobody will read these any more: stop them rather than let a late reply arrive.
  std::vector<Transfer*> dropped;
  for (auto& t : transfers_) {
    if (t->request->abandoned() || t->request.use_count() == 1) dropped.push_back(t.get());
  }
  // Removal changes transfers_, so it waits until the loop over that list has ended.
  for (Transfer* t : dropped) Remove(*t);
  if (transfers_.empty()) return;

  int running = 0;
  curl_multi_perform(Multi(multi_), &running);

  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* privateData = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &privateData);
    auto* t = reinterpret_cast<Transfer*>(privateData);
    if (!t) continue;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // Copied now because msg is no longer valid once Remove detaches the handle.
    const CURLcode code = msg->data.result;
    HttpRequest& r = *t->request;
    // Tested first, since going over the cap in OnBody would otherwise show up as a plain write
    // error.
    if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
      r.Fail(fmt::format("The reply is larger than {} bytes", r.options().maxBodyBytes), static_cast<int>(status));
    } else if (code != CURLE_OK) {
      r.Fail(CurlErrorText(code, t->errorBuffer), static_cast<int>(status));
    } else {
      // Error statuses such as 404 also arrive here, because libcurl counts them as completed
      // transfers.
      r.Deliver(static_cast<int>(status), std::move(t->body));
    }
    Remove(*t);
  }
}
