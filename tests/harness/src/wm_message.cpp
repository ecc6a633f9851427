// Speaks to a window as a window manager does.
//   wm_message close <window id>   a WM_DELETE_WINDOW message, as for the close button
//   wm_message ping <window id>    a _NET_WM_PING, as desktops send to find hung windows; prints
//                                  "answered <ms>" once the window answers, or exits 1 after 5 s
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Atom atom(Display* display, const char* name) {
  return XInternAtom(display, name, False);
}

bool send(Display* display, Window window, Atom protocol, Time stamp) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(display, "WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(protocol);
  event.xclient.data.l[1] = static_cast<long>(stamp);
  event.xclient.data.l[2] = static_cast<long>(window);
  Status ok = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return ok != 0;
}

// The answer to a ping is the same message sent back to the root window.
bool answered(Display* display, Window window, Atom ping) {
  while (XPending(display)) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == ping &&
        static_cast<Window>(e.xclient.data.l[2]) == window)
      return true;
  }
  return false;
}

int ping(Display* display, Window window) {
  using Clock = std::chrono::steady_clock;
  const Atom protocol = atom(display, "_NET_WM_PING");
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const auto start = Clock::now();
  if (!send(display, window, protocol, 12345)) return 1;
  const auto deadline = start + std::chrono::seconds(5);
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  while (Clock::now() < deadline) {
    if (answered(display, window, protocol)) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      std::printf("answered %lld\n", static_cast<long long>(ms));
      return 0;
    }
    poll(&fd, 1, 10);
  }
  std::fprintf(stderr, "wm_message: no answer to the ping in 5 s\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "ping") != 0)) {
    std::fprintf(stderr, "usage: wm_message close|ping <window id>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "wm_message: no X display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[2], nullptr, 0);
  int rc = std::strcmp(argv[1], "ping") == 0
               ? ping(display, window)
               : (send(display, window, atom(display, "WM_DELETE_WINDOW"), CurrentTime) ? 0 : 1);
  XCloseDisplay(display);
  return rc;
}
