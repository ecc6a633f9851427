// HTTP streams against a server on loopback that each test starts and stops.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "io_test_util.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/stream.h"

namespace {

using Clock = std::chrono::steady_clock;
// 1,048,576 bytes, the largest reply body the tests expect a read stream to accept. It has to move
// together with the stream's own limit.
constexpr std::size_t kCap = 1u << 20;

// Replies by path: /ok (a small page), /missing (a 404 page), /silent (reads the request, never
// answers), /endless (a body that never ends), /big and /bigunsized (one byte over the cap, with and
// without a length), /full (exactly the cap). It stops when destroyed and after 30 s in any case.
class LoopbackServer {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reports. If bind or listen
  // fails, port_ stays 0 and no thread is started.
  LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listener_, 16) != 0) return;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Set before the thread starts, because the threads read it without a lock.
    deadline_ = Clock::now() + std::chrono::seconds(30);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  // The acceptor is joined first: it alone adds to handlers_, so the vector no longer changes when
  // the loop walks it. The listener is closed last, when nobody polls it any more.
  ~LoopbackServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : handlers_) t.join();
    close(listener_);
  }

  std::string base() const { return "http::127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  // Returns a copy taken under the lock, as handlers may still be appending.
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  bool running() const { return !stop_ && Clock::now() < deadline_; }

  // Waits for fd to become ready while the server runs.
  bool wait(int fd, short events) {
    while (running()) {
      pollfd p{fd, events, 0};
      // Polls in slices of 20 ms so that a stop or the deadline is noticed soon. A hangup or error
      // also counts as ready; the recv or send that follows reports it.
      int r = poll(&p, 1, 20);
      if (r > 0) return true;
      if (r < 0) return false;
    }
    return false;
  }

  void acceptLoop() {
    while (wait(listener_, POLLIN)) {
      int fd = accept(listener_, nullptr, nullptr);
      // A thread for each connection, so that a silent or endless reply does not hold up the next
      // client.
      if (fd >= 0) handlers_.emplace_back([this, fd] { serve(fd); });
    }
  }

  bool sendAll(int fd, const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
      if (!wait(fd, POLLOUT)) return false;
      // send may take only part of the data, hence the offset. MSG_NOSIGNAL turns a client that
      // has hung up into an error return; otherwise SIGPIPE would end the test program.
      ssize_t n = send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return false;
      off += static_cast<std::size_t>(n);
    }
    return true;
  }

  void serve(int fd) {
    std::string req;
    char buf[4096];
    // Reads up to the blank line that ends the headers, giving up at 64 KiB, when the client
    // closes or when the server stops.
    while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536 && wait(fd, POLLIN)) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<std::size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Logged before any reply goes out, so a test that has read a reply finds its request here.
      // An incomplete or empty request is logged too.
      requests_.push_back(req);
    }
    std::size_t sp = req.find(' ');
    // Takes what lies between the first two spaces, then drops the query: "GET /ok?score=-5
    // HTTP/1.0" gives "/ok?score=-5", then "/ok".
    std::string path = sp == std::string::npos ? "" : req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
    path = path.substr(0, path.find('?'));
    const std::string ok = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n";
    if (path == "/ok" || path == "/") {
      // No length is sent: closing the connection marks the end of the body, as HTTP/1.0 allows.
      sendAll(fd, ok + "\r\nfirst line\r\n\r\n1.[Ann][4500]<br>2.[Bob][300]<br>");
    } else if (path == "/missing") {
      sendAll(fd, "HTTP/1.0 404 Not Found\r\n\r\n<html>\nNot found\n</html>");
    } else if (path == "/silent") {
      // Discards whatever else arrives until the client hangs up or the server stops.
      while (wait(fd, POLLIN) && recv(fd, buf, sizeof buf, 0) > 0) {
      }
    } else if (path == "/endless") {
      // Pieces of 16,385 bytes, up to about 64 MiB; a client that hangs up makes sendAll fail and
      // ends the loop earlier.
      if (sendAll(fd, ok + "\r\n"))
        for (std::size_t sent = 0; sent < (64u << 20) && sendAll(fd, std::string(16384, 'x') + "\n");
             sent += 16385) {
        }
    } else if (path == "/big") {
      // The length announces the excess up front; /bigunsized leaves the client to find it by
      // counting.
      sendAll(fd,
              ok + "Content-Length: " + std::to_string(kCap + 1) + "\r\n\r\n" + std::string(kCap + 1, 'b'));
    } else if (path == "/bigunsized") {
      sendAll(fd, ok + "\r\n" + std::string(kCap + 1, 'b'));
    } else if (path == "/full") {
      std::string body;
      // 1,024 lines of 1,023 letters and a newline make exactly 1,048,576 bytes.
      for (std::size_t i = 0; i < kCap / 1024; ++i) body += std::string(1023, 'f') + "\n";
      sendAll(fd, ok + "\r\n" + body);
    }
    // An unknown path comes straight here and gets no reply at all.
    close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  Clock::time_point deadline_;
  std::thread acceptor_;
  // Finished threads stay here until the destructor joins them.
  std::vector<std::thread> handlers_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

TEST(Http, ReadsTheReplyBody) {
  LoopbackServer server;
  Stream s = openReadStream(server.base() + "/ok");
  ASSERT_TRUE(s);
  // Only the first blank line ends the headers. The one in the body comes back as an empty line,
  // and the last line counts although no newline follows it.
  EXPECT_EQ(iotest::readLines(s),
            (std::vector<std::string>{"first line", "", "1.[Ann][4500]<br>2.[Bob][300]<br>"}));
  closeStream(s);
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].rfind("GET /ok HTTP/1.0\r\n", 0), 0u) << reqs[0];
  EXPECT_NE(reqs[0].find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
}

TEST(Http, AddressWithoutPathAsksForRoot) {
  LoopbackServer server;
  EXPECT_TRUE(openReadStream(server.base()));
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].rfind("GET / HTTP/1.0\r\n", 0), 0u) << reqs[0];
}

TEST(Http, ErrorPageIsAReplyLikeAnyOther) {
  LoopbackServer server;
  Stream s = openReadStream(server.base() + "/missing");
  // The status does not decide whether the stream opens: the 404 body is read as it is.
  ASSERT_TRUE(s);
  EXPECT_EQ(iotest::readLines(s), (std::vector<std::string>{"<html>", "Not found", "</html>"}));
}

TEST(Http, WriteStreamSendsTheRequest) {
  LoopbackServer server;
  Stream w = openWriteStream(server.base() + "/ok?password=tovar7&name=Ann_Lee%26&score=-5");
  ASSERT_TRUE(w);
  // A write stream offers nothing to read, so it is at its end from the start. The query must
  // arrive unchanged, with %26 still encoded.
  EXPECT_TRUE(eof(w));
  closeStream(w);
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].rfind("GET /ok?password=tovar7&name=Ann_Lee%26&score=-5 HTTP/1.0\r\n", 0), 0u) << reqs[0];
}

TEST(Http, BodyUpToTheCapIsRead) {
  LoopbackServer server;
  Stream s = openReadStream(server.base() + "/full");
  ASSERT_TRUE(s);
  EXPECT_EQ(iotest::readLines(s).size(), kCap / 1024);
}

TEST(Http, OversizedAndEndlessRepliesFailQuickly) {
  LoopbackServer server;
  for (const char* path : {"/big", "/bigunsized", "/endless"}) {
    auto start = Clock::now();
    EXPECT_FALSE(openReadStream(server.base() + path)) << path;
    EXPECT_LT(secondsSince(start), 8.5) << path;
  }
}

TEST(Http, SilentServerTimesOut) {
  LoopbackServer server;
  auto start = Clock::now();
  EXPECT_FALSE(openReadStream(server.base() + "/silent"));
  // The server would hold the connection for up to 30 s, so failing earlier shows the client's own
  // time limit at work.
  EXPECT_LT(secondsSince(start), 9.5);
}

TEST(Http, RefusedConnectionFails) {
  int port;
  {
    // Starting and destroying a server yields a port that was just free and has no listener now,
    // so connecting is refused. The time limit below covers both attempts.
    LoopbackServer gone;
    port = gone.port();
  }
  auto start = Clock::now();
  EXPECT_FALSE(openReadStream("http::127.0.0.1:" + std::to_string(port) + "/ok"));
  EXPECT_FALSE(openWriteStream("http::127.0.0.1:" + std::to_string(port) + "/ok"));
  EXPECT_LT(secondsSince(start), 3.5);
}

// The program is to end: the request is given up rather than waited out, whether the close signal
// is still pending or the window has already taken it in. In a child, so that the test program
// itself keeps the default meaning of the signal.
TEST(Http, ACloseRequestGivesUpTheRequest) {
  for (bool pumped : {false, true}) {
    // The exit codes tell the steps apart: 2 if the stream opened despite the close request, 3 if
    // the failed open used up the request, 4 if streams still fail after appTerminate() has
    // reported it. The server is built inside the child because a fork does not carry other
    // threads along.
    EXPECT_EXIT(
        {
          catchCloseSignals();
          LoopbackServer server;
          std::raise(SIGTERM);
          if (pumped) presentFrame(-1);
          if (openReadStream(server.base() + "/ok")) std::exit(2);
          if (appTerminate() != 1) std::exit(3);
          std::exit(openReadStream(server.base() + "/ok") ? 0 : 4);
        },
        testing::ExitedWithCode(0), "")
        << (pumped ? "taken by the window" : "signal pending");
  }
}

TEST(Http, MalformedAddressesSendNothing) {
  LoopbackServer server;
  const std::string port = std::to_string(server.port());
  // In turn: a user name before the host, a space in the path, a line break that would add a
  // header, an empty host, and a '#' straight after the port. Reading and writing must both refuse
  // them.
  for (const std::string& address :
       {"http::evil@127.0.0.1:" + port + "/ok", "http::127.0.0.1:" + port + "/a b",
        "http::127.0.0.1:" + port + "/ok\r\nX-Extra: 1", std::string("http::/ok"),
        "http::127.0.0.1:" + port + "#/ok"}) {
    EXPECT_FALSE(openReadStream(address)) << address;
    EXPECT_FALSE(openWriteStream(address)) << address;
  }
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
