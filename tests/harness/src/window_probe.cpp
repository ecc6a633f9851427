// Opens a display through the platform layer and reports what it receives, one line per event:
//   size <width> <height> gl <0|1>    once the display is open
//   key <code> <hits>                 key hits of a frame
//   down <code>                       a key that became held
//   click <button> <x> <y>            mouse hits of a frame
//   char <code point>                 typed characters
//   terminate                         a close request; the probe goes on taking frames for
//                                     300 ms, reporting any further one, then exits 0
//   timeout after <n> frames          no close request in time; exits 1
//   request start                     with an address, before the one request, at the tenth frame
//   request end <ok|failed>           once it has ended
// Usage: window_probe width height mode seconds [http::address]
#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/stream.h"

int main(int argc, char** argv) {
  int width = argc > 1 ? std::atoi(argv[1]) : 640;
  int height = argc > 2 ? std::atoi(argv[2]) : 480;
  int mode = argc > 3 ? std::atoi(argv[3]) : 7;
  int seconds = argc > 4 ? std::atoi(argv[4]) : 30;
  const char* address = argc > 5 ? argv[5] : nullptr;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  setNullDisplay(false);  // a real window even where the tests ask for the null display
  setWindowTitle("window probe");
  int gl = Graphics3D(width, height, 32, mode, 60);
  std::printf("size %d %d gl %d\n", graphicsWidth(), graphicsHeight(), hasGLContext() ? 1 : 0);

  bool held[256] = {};
  long frames = 0;
  int deadline = systemMillis() + seconds * 1000;
  while (systemMillis() - deadline < 0) {
    if (gl) {
      glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    presentFrame(-1);
    ++frames;
    if (address && frames == 10) {
      std::printf("request start\n");
      std::printf("request end %s\n", openReadStream(address) ? "ok" : "failed");
    }
    for (int code = 1; code < 256; ++code) {
      if (int n = keyHit(code)) std::printf("key %d %d\n", code, n);
      bool down = keyDown(code) != 0;
      if (down && !held[code]) std::printf("down %d\n", code);
      held[code] = down;
    }
    for (int b = 1; b <= 3; ++b)
      if (mouseHit(b)) std::printf("click %d %d %d\n", b, mouseX(), mouseY());
    while (int c = nextChar()) std::printf("char %d\n", c);
    if (appTerminate()) {
      std::printf("terminate\n");
      // One close is taken once: any close still queued or latched shows up in these frames.
      for (int until = systemMillis() + 300; systemMillis() - until < 0;) {
        presentFrame(-1);
        if (appTerminate()) std::printf("terminate\n");
      }
      endGraphics();
      return 0;
    }
  }
  std::printf("timeout after %ld frames\n", frames);
  return 1;
}
