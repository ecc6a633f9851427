/*
 * Owns the game's single window and its OpenGL context, all held in one shared Display record that
 * the functions here read and change. Graphics3D closes whatever is open, records the requested
 * size, starts SDL video on first need, then opens a full screen or centred window and sets up
 * GLEW, swap interval and viewport. After that presentFrame ends each frame by pacing, swapping
 * and pumping events; the pump updates the close, focus and size fields that appTerminate,
 * appSuspended and graphicsWidth report. With the null display or no video device no window
 * exists, yet sizes, mode lists and scripted input still work.
 */
#include "platform/display.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "platform/draw2d.h"
#include "platform/pacing.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/window_events.h"

namespace {

struct Display {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0, height = 0;
  std::string title;
  // Only the variable's presence counts, so even an empty value turns the null display on.
  bool nullDisplay = std::getenv("PB_NULL_DISPLAY") != nullptr;
  bool pacing = true;
  // True only when the driver accepted a swap interval of 1; presentFrame then leaves the waiting
  // to the swap and skips the pacer.
  bool vsync = false;
  bool minimised = false, focusLost = false;
  bool closeRequested = false;
  // The first attempt's outcome is kept, so a failure prints its message once and is not retried
  // by later calls.
  bool videoTried = false, videoOk = false;
  int desktopRate = 0;  // refresh of the desktop when video started
  std::vector<DisplayMode> nullModes;
};

Display d;

bool startVideo() {
  if (d.videoTried) return d.videoOk;
  d.videoTried = true;
  // SDL would turn SIGINT and SIGTERM into quit events in every program, tests included: only the
  // game takes close signals (catchCloseSignals), so that a killed test dies.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only a real desktop, unless SDL_VIDEODRIVER says otherwise: SDL would fall back to its
  // offscreen driver, and a game nobody can see is no use.
  if (!std::getenv("SDL_VIDEODRIVER")) {
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers = "x11";
    // With both variables set the list is "x11,wayland", which SDL tries in that order.
    if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      std::fprintf(stderr,
                   "No display: DISPLAY is not set (nor WAYLAND_DISPLAY), so no window can be opened.\n");
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* x = std::getenv("DISPLAY");
    std::fprintf(stderr, "No video device on DISPLAY=%s (%s): no window can be opened.\n", x ? x : "",
                 SDL_GetError());
    return false;
  }
  SDL_DisplayMode mode;
  // If the query fails the rate stays 0, which Graphics3D does not count as 60 Hz, so the pacer is
  // used.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) d.desktopRate = mode.refresh_rate;
  d.videoOk = true;
  return true;
}

bool useRealVideo() {
  // The null display is tested first, so that choosing it keeps SDL video from being started at
  // all.
  return !d.nullDisplay && startVideo();
}

void setAttributes(bool accumulation) {
  // Attributes persist between windows and are read when a window is created, so each attempt
  // starts from the defaults and sets them beforehand.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  int accum = accumulation ? 16 : 0;
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, accum);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, accum);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, accum);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, accum);
}

// A window and its context, first with an accumulation buffer, then without one.
bool createWindow(int x, int y, int w, int h, Uint32 flags) {
  for (bool accumulation : {true, false}) {
    setAttributes(accumulation);
    d.window = SDL_CreateWindow(d.title.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
    if (!d.window) continue;
    d.context = SDL_GL_CreateContext(d.window);
    if (d.context) return true;
    // The pixel format is fixed when the window is created, so trying again without accumulation
    // needs a new window, not just another context.
    SDL_DestroyWindow(d.window);
    d.window = nullptr;
  }
  return false;
}

bool openCentredWindow(int w, int h) {
  return createWindow(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
}

void closeWindow() {
  // Texture and buffer names die with the context; the kits must not reuse them on a new one.
  if (d.context) {
    // The kits let go of their GL names while the context still exists, hence before it is
    // deleted; the window goes last.
    sceneReleaseGL();
    draw2dReleaseGL();
    SDL_GL_DeleteContext(d.context);
  }
  if (d.window) SDL_DestroyWindow(d.window);
  d.context = nullptr;
  d.window = nullptr;
}

bool openFullScreen(int w, int h, int depth, int rate) {
  SDL_DisplayMode want{depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888, w, h, rate, nullptr};
  SDL_DisplayMode got;
  // SDL may answer with a larger mode, so the size must match exactly; colour format and refresh
  // rate may still differ from those asked for.
  if (SDL_GetClosestDisplayMode(0, &want, &got) && got.w == w && got.h == h) {
    // The window stays hidden until its mode is set and full screen is granted, so a refused
    // attempt is never seen.
    if (createWindow(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_HIDDEN) &&
        SDL_SetWindowDisplayMode(d.window, &got) == 0 &&
        SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN) == 0) {
      SDL_ShowWindow(d.window);
      return true;
    }
    closeWindow();
  }
  std::fprintf(stderr, "The display cannot take %dx%d: using the desktop full screen.\n", w, h);
  // Already covering the desktop before asking for full screen, so that it does so even where no
  // window manager acts on the request.
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
  if (!createWindow(0, 0, desktop.w, desktop.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS)) return false;
  // The result is not checked because the borderless window already has the desktop's size.
  SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowWindow(d.window);
  return true;
}

auto modeKey(const DisplayMode& m) {
  // Tuples compare field by field: 640x480x32 at 60 Hz sorts before 800x600x16 at 60 Hz, since
  // width decides first.
  return std::tuple(m.width, m.height, m.depth, m.rate);
}
bool modeLess(const DisplayMode& a, const DisplayMode& b) {
  return modeKey(a) < modeKey(b);
}

void handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      d.closeRequested = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      d.focusLost = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      d.focusLost = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      d.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      d.minimised = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The size is kept in drawable pixels, as the viewport needs, which on scaled displays can
      // differ from the window's own units.
      if (d.window) SDL_GL_GetDrawableSize(d.window, &d.width, &d.height);
      break;
    default:
      break;
  }
}

}  // namespace

bool pumpWindowEvents(int waitMs) {
  inputBeginIntake();
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e;
    // Only the first event may be waited for, and only with a window open; the loop then drains
    // the rest without waiting.
    bool have = d.window && waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    while (have) {
      if (e.type == SDL_QUIT)
        d.closeRequested = true;
      else if (e.type == SDL_WINDOWEVENT)
        handleWindowEvent(e.window);
      else
        inputHandleEvent(e);
      have = SDL_PollEvent(&e) != 0;
    }
  }
  // Signals and scripted input are handled even when SDL's events were never started, so a run
  // without a window still advances its input.
  if (takeCloseSignal()) d.closeRequested = true;
  inputApplyScripted();
  return d.window != nullptr;
}

bool closeRequestPending() {
  return d.closeRequested || closeSignalPending();
}

namespace {
// Takes a close of the window out of the queue; keeps everything else where it stands.
int takeCloseEvent(void*, SDL_Event* e) {
  const bool close =
      e->type == SDL_QUIT || (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_CLOSE);
  if (close) d.closeRequested = true;
  // SDL_FilterEvents drops an event when the filter returns 0 and keeps it on 1.
  return close ? 0 : 1;
}
}  // namespace

void keepWindowAnswering() {
  if (!d.window || !SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_PumpEvents();  // answers the window manager's ping as it reads the connection
  SDL_FilterEvents(takeCloseEvent, nullptr);
}

SDL_Window* currentWindow() {
  return d.window;
}

void setWindowTitle(const std::string& title) {
  d.title = title;
  if (d.window) SDL_SetWindowTitle(d.window, title.c_str());
}

int Graphics3D(int width, int height, int depth, int mode, int rate) {
  // Must come before the size is recorded, because endGraphics sets it to 0. A pending close
  // request is left alone and survives reopening.
  endGraphics();
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "No display of %dx%d: opening 800x600.\n", width, height);
    width = 800;
    height = 600;
  }
  d.width = width;
  d.height = height;
  d.minimised = d.focusLost = false;
  if (!useRealVideo()) return 0;

  bool fullScreen = mode == 0 || mode == 1;
  bool opened = fullScreen ? openFullScreen(width, height, depth, rate) : openCentredWindow(width, height);
  if (!opened) {
    std::fprintf(stderr, "Could not open a %dx%d display (%s): opening an 800x600 window.\n", width, height,
                 SDL_GetError());
    fullScreen = false;
    d.width = 800;
    d.height = 600;
    // A failed opening leaves neither window nor context behind, so this attempt starts clean.
    if (!openCentredWindow(800, 600)) {
      std::fprintf(stderr, "No window could be opened (%s).\n", SDL_GetError());
      return 0;
    }
  }
  // glewInit loads its entry points from the current context, so this has to come first.
  SDL_GL_MakeCurrent(d.window, d.context);
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // GLEW 2.2 reports a missing GLX display under EGL-only drivers; the entry points still load.
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY)
    std::fprintf(stderr, "GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));

  // 59.94 Hz reports as 59 or 60.
  bool sixtyHz = d.desktopRate >= 59 && d.desktopRate <= 60;
  // The interval is requested only in full screen on a 60 Hz desktop; in all other cases it is set
  // to 0, so that the swap does not wait on top of the pacer.
  d.vsync = fullScreen && sixtyHz && SDL_GL_SetSwapInterval(1) == 0;
  if (!d.vsync) SDL_GL_SetSwapInterval(0);
  systemPacer().restart();

  // Replaces the requested size with the real one: 640x480 that fell back to a 1920x1080 desktop
  // without scaling reports 1920x1080.
  SDL_GL_GetDrawableSize(d.window, &d.width, &d.height);
  glViewport(0, 0, d.width, d.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  inputWindowOpened(d.window);
  return 1;
}

void endGraphics() {
  closeWindow();
  d.width = d.height = 0;
  d.vsync = false;
}

int graphicsWidth() {
  return d.width;
}
int graphicsHeight() {
  return d.height;
}
bool hasGLContext() {
  return d.context != nullptr;
}

void setNullDisplay(bool on) {
  // An open window stays open; the choice takes effect when video is next needed, as in Graphics3D
  // or displayModes.
  d.nullDisplay = on;
}
bool nullDisplayChosen() {
  return d.nullDisplay;
}
void setFramePacing(bool on) {
  d.pacing = on;
}

void presentFrame(int sync) {
  if (d.window) {
    // The wait comes before the swap, so the finished frame appears at the paced moment.
    if (sync != 0 && d.pacing && !d.vsync) systemPacer().waitForNextFrame();
    SDL_GL_SwapWindow(d.window);
  }
  pumpWindowEvents(0);
}

int appSuspended() {
  return d.window && (d.minimised || d.focusLost) ? 1 : 0;
}

int appTerminate() {
  // The signal is taken first whatever the flag says, so a signal and a window close that are both
  // pending count as one request.
  bool r = takeCloseSignal() || d.closeRequested;
  d.closeRequested = false;
  return r ? 1 : 0;
}

std::vector<DisplayMode> displayModes() {
  if (!useRealVideo()) return d.nullModes;
  std::vector<DisplayMode> modes;
  int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    // Depth follows the storage size: RGB888 takes 4 bytes and gives 32, RGB565 takes 2 and gives
    // 16.
    modes.push_back({m.w, m.h, static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8, m.refresh_rate});
  }
  std::sort(modes.begin(), modes.end(), modeLess);
  // The same size and depth can come once per pixel format.
  auto same = [](const DisplayMode& a, const DisplayMode& b) { return modeKey(a) == modeKey(b); };
  // std::unique only removes neighbours, so it relies on the sort above.
  modes.erase(std::unique(modes.begin(), modes.end(), same), modes.end());
  return modes;
}

namespace {
DisplayMode modeAt(int index) {
  // The list is built afresh on each call, so an index keeps its meaning only while the offered
  // modes stay the same.
  auto modes = displayModes();
  return index >= 0 && index < static_cast<int>(modes.size()) ? modes[static_cast<size_t>(index)]
                                                              : DisplayMode{};
}
}  // namespace

int countGraphicsModes() {
  return static_cast<int>(displayModes().size());
}
int graphicsModeWidth(int index) {
  return modeAt(index).width;
}
int graphicsModeHeight(int index) {
  return modeAt(index).height;
}
int graphicsModeDepth(int index) {
  return modeAt(index).depth;
}
int graphicsModeRate(int index) {
  return modeAt(index).rate;
}

void setNullDisplayModes(const std::vector<DisplayMode>& modes) {
  d.nullModes = modes;
  // Sorted like the real list, but duplicates are kept and counted.
  std::sort(d.nullModes.begin(), d.nullModes.end(), modeLess);
}

bool queryDesktopSize(int& width, int& height) {
  if (!useRealVideo()) return false;
  SDL_DisplayMode m;
  // Both outputs are written only after the query succeeds, so a caller's defaults survive a
  // failure.
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
  width = m.w;
  height = m.h;
  return true;
}
