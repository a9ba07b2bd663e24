/*
 * Tests the http client over real sockets, against a LocalHttpServer, and over a FakeHttpTransport
 * whose replies are scripted. In both, Http::Get starts a request, frames are stepped, and the
 * handle is then read for done, text, status or error. The transport's activeCount tells whether a
 * transfer is still held. The address check and the case with no http subsystem need no fixture.
 */
#include <chrono>
#include <thread>

#include "platform/net/FakeHttpTransport.h"
#include "platform/net/Http.h"
#include "platform/net/LocalHttpServer.h"
#include "support/Headless.h"

namespace {

class HttpLoopbackTest : public HeadlessTest {
 protected:
  // Added while the fixture is being built, after the base has made the runtime, so Http::Get
  // finds the subsystem from the first line of a test.
  HttpSubsystem& http = runtime->AddSubsystem<HttpSubsystem>();

  /// Frames until the request is done; the real client needs real time to pass, so each frame sleeps a
  /// little. The bound is far above anything the cases need.
  bool RunUntilDone(const HttpHandle& r) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->done() && std::chrono::steady_clock::now() < giveUp) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // False means the time ran out, so the callers assert on it before they read the reply.
    return r->done();
  }
};

TEST_F(HttpLoopbackTest, OkReplyGivesItsBody) {
  LocalHttpServer server({{"/GetTime.php", {200, "17.12.2026/23:59:59\n"}}});
  HttpHandle r = Http::Get(server.Url("/GetTime.php"), 5);
  EXPECT_FALSE(r->done()) << "a reply never arrives inside the call";
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->text(), "17.12.2026/23:59:59\n");
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(http.transport().activeCount(), 0u);
}

TEST_F(HttpLoopbackTest, FailuresGiveAnErrorAndNoBody) {
  http.settings.maxBodyBytes = 1000;
  // 5000 bytes against the limit of 1000. One route announces that length and the other does not,
  // so there the excess can only show while the body arrives.
  const std::string big(5000, 'x');
  LocalHttpServer server({
      {"/missing", {404, "not here"}},
      {"/broken", {500, "oops"}},
      {"/slow", {200, "late", 3.0}},
      {"/big", {200, big}},
      {"/big-unsized", {200, big, 0, false}},
      {"/to-plain-http", {302, "", 0, true, "http://127.0.0.1:1/elsewhere"}},
  });
  struct Case {
    // A plain http address on loopback is allowed as a first address (see OnlyHttpsOrThisMachine),
    // yet /to-plain-http expects a redirect to one to be refused.
    std::string url;
    // In seconds. /slow answers after 3, so its limit of 1 runs out first.
    float timeout;
    std::string errorPart;
  } cases[] = {
      {server.Url("/missing"), 5, "404"},
      {server.Url("/broken"), 5, "500"},
      {server.Url("/slow"), 1, "Timeout"},
      {server.Url("/big"), 5, "larger than 1000 bytes"},
      {server.Url("/big-unsized"), 5, "larger than 1000 bytes"},
      {server.Url("/to-plain-http"), 5, "Protocol \"http\""},
      {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", 5, "connect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpHandle r = Http::Get(c.url, c.timeout);
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    EXPECT_EQ(r->text(), "");
  }
}

TEST_F(HttpLoopbackTest, DroppedRequestStopsItsTransfer) {
  LocalHttpServer server({{"/slow", {200, "late", 3.0}}});
  HttpHandle r = Http::Get(server.Url("/slow"), 10);
  // The 3 s delay of the route keeps the transfer open over this frame, so the count of 1 does not
  // race with the reply.
  Step();
  EXPECT_EQ(http.transport().activeCount(), 1u);
  // Letting go of the only handle is the cancel; the count is read after one more frame.
  r.reset();
  Step();
  EXPECT_EQ(http.transport().activeCount(), 0u);
}

TEST(HttpAddress, OnlyHttpsOrThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.org/gviz/tq?tqx=out:csv", true},
      {"http://127.0.0.1:8080/x", true},
      {"http://127.200.3.4/x", true},
      {"http://localhost/x", true},
      {"http://LocalHost:99/x", true},
      {"http://[::1]:99/x", true},
      {"http://example.org/GetTime.php", false},
      {"http://127.0.0.1.example.org/x", false},
      {"http://10.0.0.1/x", false},
      {"http://[::2]/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"example.org/x", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // CheckUrl returns an empty string for an allowed address and the reason otherwise.
    EXPECT_EQ(Http::CheckUrl(c.url).empty(), c.allowed) << c.url << ": " << Http::CheckUrl(c.url);
  }
}

TEST_F(HttpLoopbackTest, RefusedAddressFailsAtOnceWithoutATransfer) {
  HttpHandle r = Http::Get("http://example.org/GetTime.php", 5);
  // No frame is stepped before this: a refusal is complete when Get returns.
  EXPECT_TRUE(r->done());
  EXPECT_NE(r->error().find("https"), std::string::npos) << r->error();
  EXPECT_EQ(http.transport().activeCount(), 0u);
}

class HttpFakeTest : public HeadlessTest {
 protected:
  FakeHttpTransport& fake = MakeFake();
  FakeHttpTransport& MakeFake() {
    auto t = std::make_unique<FakeHttpTransport>();
    // Taken before the move, which leaves t null. The object itself stays where it is, so the
    // reference holds while the subsystem keeps the transport.
    FakeHttpTransport& ref = *t;
    runtime->AddSubsystem<HttpSubsystem>(std::move(t));
    return ref;
  }
};

TEST_F(HttpFakeTest, ScriptedRepliesArriveOnTheirFrame) {
  // The last argument holds the reply back: it is not there after one frame and is read after
  // three.
  fake.Reply("https://t.example/a", "body", 200, 2);
  fake.Reply("https://t.example/e", "error page", 503);
  fake.Fail("https://t.example/f", "Could not resolve host");
  HttpHandle a = Http::Get("https://t.example/a");
  HttpHandle e = Http::Get("https://t.example/e");
  HttpHandle f = Http::Get("https://t.example/f");
  HttpHandle u = Http::Get("https://t.example/unscripted");
  Step();
  EXPECT_FALSE(a->done());
  EXPECT_EQ(e->error(), "HTTP status 503");
  EXPECT_EQ(e->text(), "");
  EXPECT_EQ(f->error(), "Could not resolve host");
  EXPECT_TRUE(u->done() && !u->succeeded());
  Step(2);
  EXPECT_EQ(a->text(), "body");
  // The unscripted address counts as requested too, although it failed.
  EXPECT_EQ(fake.requested().size(), 4u);
}

TEST_F(HttpFakeTest, HangEndsAtTheTimeOutInRealTime) {
  fake.Hang("https://t.example/hang");
  HttpHandle r = Http::Get("https://t.example/hang", 1.0f);
  Time::SetTimeScale(0);  // a paused game must not stop the time-out
  // 45 frames of 0.02 s make 0.9 s, short of the 1 s limit; the 10 after them bring it to 1.1 s.
  Step(45, 0.02f);
  EXPECT_FALSE(r->done());
  Step(10, 0.02f);
  Time::SetTimeScale(1);
  EXPECT_EQ(r->error(), "Timeout was reached");
}

TEST_F(HttpFakeTest, AbandonedOrDroppedRequestsNeverComplete) {
  fake.Reply("https://t.example/a", "late", 200, 1);
  HttpHandle kept = Http::Get("https://t.example/a");
  Http::Get("https://t.example/a");  // handle dropped at once
  kept->Abandon();
  // The reply is due after 1 frame, so 3 frames would have delivered it to a live request.
  Step(3);
  EXPECT_FALSE(kept->done());
  EXPECT_EQ(fake.activeCount(), 0u);
}

TEST(HttpWithoutClient, GetFailsAtOnce) {
  // No HttpSubsystem is added, and Get must still return a handle that can be read, not null.
  Runtime runtime;
  HttpHandle r = Http::Get("https://t.example/a");
  EXPECT_TRUE(r->done());
  EXPECT_FALSE(r->error().empty());
}

}  // namespace
