/*
 * Answers requests from a map of path to Route on one background thread. The constructor binds and
 * listens before it starts the thread, so Url can be used as soon as the object exists. Serve
 * takes a connection, and Answer reads the request, looks up the path, waits out the delay and
 * sends. Once the thread runs, stop_ is the only member both sides touch with a write, which is
 * why it alone is atomic.
 */
#pragma once
// A tiny plain-http server on 127.0.0.1 for testing the real client. One connection at a time, every loop
// bounded, and it stops itself after a while even if nobody asks.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

class LocalHttpServer {
 public:
  struct Route {
    int status;
    std::string body;
    double delaySeconds;           // wait before answering
    bool sendLength;               // false: the body ends when the connection closes
    std::string location;          // a Location header, for redirects
    // Not explicit, so that a test can write a route as {404, "not here"} inside the map.
    Route(int s = 200, std::string b = {}, double delay = 0, bool length = true, std::string loc = {})
        : status(s), body(std::move(b)), delaySeconds(delay), sendLength(length), location(std::move(loc)) {}
  };

  explicit LocalHttpServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, and getsockname below reads back which it was.
    a.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 8);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // The flag goes first or join would wait for the 30 s deadline, and the socket is closed last
    // because the thread polls it until it ends.
    stop_ = true;
    thread_.join();
    close(listen_);
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  /// A loopback port with nothing listening on it.
  static int ClosedPort() {
    // The socket is bound to get a free port number but never listens, so a connection to that
    // port is refused.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Serve() {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!stop_ && Clock::now() < deadline) {
      pollfd p{listen_, POLLIN, 0};
      // Waiting in slices of 20 ms, not in accept, lets the loop notice stop_ and the deadline.
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      Answer(c);
      close(c);
    }
  }

  void Answer(int c) {
    std::string request;
    const auto readUntil = Clock::now() + std::chrono::seconds(3);
    // The blank line ends the headers, and that is enough here since only the request line is
    // used. A client that sends too much or too slowly ends the loop as well.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && Clock::now() < readUntil) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char buf[1024];
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<std::size_t>(n));
    }
    // For "GET /slow HTTP/1.1" a is 3 and b is 9, so the key is the 5 characters from 4 on,
    // "/slow". A query string would be part of the key.
    const std::size_t a = request.find(' '), b = request.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) return;
    const auto it = routes_.find(request.substr(a + 1, b - a - 1));
    const Route route = it != routes_.end() ? it->second : Route{404, "no such page"};

    const auto answerAt = Clock::now() + std::chrono::duration<double>(route.delaySeconds);
    // The delay is cut into slices of 10 ms so that a stop or a client that hangs up ends it early
    // and the next connection need not wait.
    while (!stop_ && Clock::now() < answerAt) {
      pollfd p{c, POLLIN, 0};
      char byte;
      if (poll(&p, 1, 10) > 0 && recv(c, &byte, 1, MSG_DONTWAIT) <= 0) return;  // the client gave up
    }
    if (stop_) return;

    std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " Whatever\r\nConnection: close\r\n";
    // Without the length, the close in Serve is what tells the client that the body is complete.
    if (route.sendLength) reply += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    if (!route.location.empty()) reply += "Location: " + route.location + "\r\n";
    reply += "\r\n" + route.body;
    for (std::size_t sent = 0; sent < reply.size();) {
      // One send may take only part of a large reply, hence the loop. MSG_NOSIGNAL turns a closed
      // connection into an error return, where SIGPIPE would end the test process.
      const ssize_t n = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client hung up (a broken-off transfer)
      sent += static_cast<std::size_t>(n);
    }
  }

  std::map<std::string, Route> routes_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
