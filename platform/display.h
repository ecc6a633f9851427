#pragma once
// The window, its OpenGL context and the frame loop.
#include <string>
#include <vector>

// Set before Graphics3D to caption the window; may also be called while it is open.
void setWindowTitle(const std::string& title);

// Opens the display. mode 0 or 1: full screen at width x height (a mode the display cannot take
// falls back to desktop full screen); any other mode: a centred window with a caption. A window
// that cannot be opened opens 800 x 600 windowed instead, with a message on stderr. The context is
// OpenGL 2.1 compatibility (fixed function) with back, depth and, where the driver has one,
// accumulation buffers; GLEW is initialised on it. Returns 1 with a GL context, 0 without one
// (no video device, or the null display below): then the size is still recorded and the game runs
// with no drawing.
int Graphics3D(int width, int height, int depth, int mode, int rate);
void endGraphics();
int graphicsWidth();  // 0 before Graphics3D
int graphicsHeight();
// True once Graphics3D has made an OpenGL context current; drawing code tests it.
bool hasGLContext();

// Tests: Graphics3D records the size but opens no window. Off by default; the environment
// variable PB_NULL_DISPLAY turns it on from the start.
void setNullDisplay(bool on);
bool nullDisplayChosen();
// Tests that draw into a real window: presentFrame stops pacing (on by default).
void setFramePacing(bool on);

// Ends a frame: swaps the buffers, paces to 60 frames a second (or waits for the vertical sync in
// full screen on a 60 Hz display), then polls the window's events and applies scripted input.
// sync 0 presents without waiting; any other value (the game passes -1) paces. With no window
// there is no pacing, but input still advances by one frame.
void presentFrame(int sync);

// 1 while the window is minimised or has lost the focus, else 0.
int appSuspended();
// Non-zero once after a close request of the window (or a close signal), then 0 until the next
// request.
int appTerminate();
// True while a close request waits for appTerminate, which it leaves to take it.
bool closeRequestPending();
// For a call that keeps the frame loop waiting (an HTTP request), at least every 100 ms: the window
// system's messages are taken in, so the window manager's ping is answered and the window is not
// marked as hung, and a close of the window becomes the close request; every other event stays
// queued, in order, for the next frame.
void keepWindowAnswering();

// Display modes the screen offers, ascending by width, height, colour depth and rate.
struct DisplayMode {
  int width = 0;
  int height = 0;
  int depth = 0;  // bits per pixel
  int rate = 0;   // Hz, 0 when unknown
};
std::vector<DisplayMode> displayModes();
int countGraphicsModes();
// Out-of-range indices give 0.
int graphicsModeWidth(int index);
int graphicsModeHeight(int index);
int graphicsModeDepth(int index);
int graphicsModeRate(int index);
// The list offered while setNullDisplay(true) is on or there is no video device (empty unless set).
void setNullDisplayModes(const std::vector<DisplayMode>& modes);

// The desktop's size in pixels; false (writing nothing) when there is no display.
bool queryDesktopSize(int& width, int& height);
