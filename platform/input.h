#pragma once
// Polled keyboard, mouse and joysticks.
//
// Events are taken in at frame boundaries: presentFrame polls the window's queue and applies the
// scripted input queued since the last frame, so every reader sees one consistent frame. A hit is
// counted for each press taken in; reading it (keyHit, mouseHit, joyHit) returns the count since
// the last read or flush and clears it. A flush also releases the held state: a key or button
// held through a flush reads as up until it is pressed again. Every out-of-range key, button or
// port reads as not pressed and an out-of-range axis as 0.
#include <string>

// Keys by virtual-key code (platform/keycodes.h), 1..255. Left and right Shift, Control and Alt
// also set the shared codes 16, 17 and 18.
int keyHit(int code);
int keyDown(int code);
// Clears key hits, held keys and the typed-character queue.
void flushKeys();
// Flushes the keys, then blocks, handling window events, until a key with a code from 1 to 255 is
// hit; returns the lowest such code (and clears its hit). A close request ends the wait with 0 and
// stays pending for appTerminate. With no window it returns at once, 0 when no scripted key is hit.
int waitKey();
// Next typed character (a Unicode code point of printable text, from the keyboard layout), or 0.
int nextChar();

// Mouse, in window pixels. Buttons: 1 left, 2 right, 3 middle.
int mouseX();
int mouseY();
int mouseHit(int button);
// Held, or pressed with the latest events though already let go: a click shorter than a frame
// reads as down for the one frame that takes it in.
int mouseDown(int button);
void flushMouse();
// Flushes only what earlier frames left: a press taken in with the latest events keeps its hit and
// reads as down as it would without the flush. A flush made every so many frames thus never eats a
// click that arrives in the frame it falls on.
void flushStaleMouse();
// Takes in the window's pending events and drops their input with everything held or hit before
// (flushKeys and flushMouse); the pointer's position, the window's state and a close request are
// kept. For a program that has read no input for a while, as while it loads, so that nothing
// pressed meanwhile acts on what it shows next.
void dropPendingInput();
void hideMouse();
void showMouse();
void moveMouse(int x, int y);

// Joysticks: ports 0..7 in the order found at first use; buttons 0..15; axes in -1..1.
// A game controller appears in the XBox360 layout: X, Y left stick; U, R right stick (x, y);
// Z the triggers (left positive, right negative); buttons 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB,
// 6 Back, 7 Start, 8 left stick, 9 right stick, 10 Guide, 11-14 pad up, down, left, right.
int joystickCount();  // devices that answered when joysticks were first asked for
float joyX(int port = 0);
float joyY(int port = 0);
float joyZ(int port = 0);
float joyR(int port = 0);
float joyU(int port = 0);
float joyV(int port = 0);
float joyAxis(int port, int axis);  // axis 0..5 = X, Y, Z, R, U, V
int joyDown(int button, int port = 0);
int joyHit(int button, int port = 0);
// Clears hits and held buttons of the ports whose bit is set in portMask (-1: every port).
void flushJoy(int portMask = -1);

// Input for tests, read back through the calls above. Queued here, it is taken in at the next
// presentFrame (or waitKey), like the window's events; with a window both sources mix. Once
// reset or setJoystickCount has been called, the machine's own joysticks are not opened.
namespace scriptedInput {
void setKeyDown(int code, bool down);  // a press counts a hit
void tapKey(int code);                 // press and release within one frame: one hit, not held
void typeChar(int codePoint);
void typeText(const std::string& utf8);
void setMouse(int x, int y);
void setMouseButton(int button, bool down);
void setJoystickCount(int count);  // joystickCount() reports at least this many
void setJoyAxis(int port, int axis, float value);
void setJoyButton(int port, int button, bool down);
// Drops the queue and every key, mouse, joystick and scripted-count state at once.
void reset();
}  // namespace scriptedInput
