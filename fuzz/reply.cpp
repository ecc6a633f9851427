// The score server's reply, whole (status line, headers and body), served from the loopback to the
// game's fetch of the world table, then parsed and drawn as the online screen does.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <mutex>
#include <thread>

#include "frontend/menu.h"
#include "frontend/online.h"
#include "fuzz/fuzz.h"
#include "platform/draw2d.h"
#include "shell/globals.h"

namespace {

std::mutex replyLock;
std::string reply;

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 2000) > 0;
}

// Answers every request with the current reply, then closes the connection.
void serve(int listener) {
  for (;;) {
    const int fd = accept(listener, nullptr, nullptr);
    if (fd < 0) continue;
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && readable(fd)) {
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    std::string out;
    {
      std::lock_guard<std::mutex> hold(replyLock);
      out = reply;
    }
    for (std::size_t sent = 0; sent < out.size();) {
      const ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    shutdown(fd, SHUT_RDWR);
    close(fd);
  }
}

// The score server's page on a loopback port of this process.
std::string startServer() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listener, 16) != 0) return "";
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::thread(serve, listener).detach();
  return "127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/members/tamsin/PRISMBOLT.php";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  static const std::string page = startServer();
  static const std::shared_ptr<menu> front = menu::Create();
  scoreServerPage = page;
  {
    std::lock_guard<std::mutex> hold(replyLock);
    reply.assign(reinterpret_cast<const char*>(data), size);
  }
  fetchOnlineTable(*front);
  drawOnlineScores("World High Scores", *front->onlineScores);
  clearRecordedDraws();
  return 0;
}
