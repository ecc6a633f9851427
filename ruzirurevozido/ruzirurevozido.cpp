/*
 * Helpers for 2D hit tests, bearings, drawing state, desktop size and key labels, next to two
 * small records built through Create. The rect versions of the hit tests unpack their fields and
 * pass them to the plain float versions, so the rules live in rectOverlap and rectCircleOverlap
 * alone. desktopWidth and desktopHeight both go through desktopSize and rely on it leaving its
 * outputs untouched on failure. The state kept here is moduleReady and the two directionDot
 * globals.
 */
#include "ruzirurevozido/ruzirurevozido.h"

#include <cmath>
#include <numbers>

#include "platform/display.h"
#include "platform/draw2d.h"

namespace {
// Set by the first ruzirurevozidoInit and never cleared, so the drawing reset there runs once.
bool moduleReady = false;
}

rect rect::Create(float x, float y, float w, float h) {
  return rect{x, y, w, h};
}

void rect::draw() const {
  drawRect(x, y, w, h);
}

std::shared_ptr<graphicsMode> graphicsMode::Create(int width, int height, int depth) {
  auto mode = std::make_shared<graphicsMode>();
  mode->width = width;
  mode->height = height;
  mode->depth2 = depth;
  if (depth == 0) {
    mode->depth = "Windowed";
  } else if (depth == 16 || depth == 32) {
    mode->depth = "Full Screen";
  }
  return mode;
}

std::string graphicsMode::getDepth() {
  // A mode created with 16 or 32 matches neither test, so it returns the label Create stored.
  if (depth2 == 0) {
    depth = "Windowed";
  } else if (depth2 == 1) {
    depth = "Full Screen";
  }
  return depth;
}

std::shared_ptr<challengedescription> challengedescription::Create(const std::string& name,
                                                                   const std::string& description) {
  auto c = std::make_shared<challengedescription>();
  c->name = name;
  c->description = description;
  return c;
}

void ruzirurevozidoInit() {
  if (moduleReady) return;
  moduleReady = true;
  resetDrawing();
}

// Passing dx before dy to atan2 measures from the vertical axis, and the minus sign turns the
// result clockwise. From (0, 0) to (10, 0), dx is -10 and dy is 0, so atan2 gives -90 degrees and
// the result is 90.
float getAngle(float x1, float y1, float x2, float y2) {
  double dx = static_cast<double>(x1) - static_cast<double>(x2);
  double dy = static_cast<double>(y1) - static_cast<double>(y2);
  return static_cast<float>(-std::atan2(dx, dy) * (180.0 / std::numbers::pi));
}

// Both axes must overlap. Spans 0 to 10 and 10 to 15 share the value 10 and pass because the
// comparisons include equality; a gap on either axis gives 0.
int rectOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
  return (x1 <= x2 + w2 && x2 <= x1 + w1 && y1 <= y2 + h2 && y2 <= y1 + h1) ? 1 : 0;
}

int rectCollide(const rect& a, const rect& b) {
  return rectOverlap(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h);
}

void resetDrawing() {
  setBlendMode(kBlendAlpha);
  setAlpha(1);
  setScale(1, 1);
  setRotation(0);
  setColor(255, 255, 255);
}

int desktopSize(int& width, int& height) {
  // Queried into locals so that a failure returns -1 with the caller's variables unchanged.
  int w = 0;
  int h = 0;
  if (!queryDesktopSize(w, h)) return -1;
  width = w;
  height = h;
  return 1;
}

int desktopWidth() {
  int w = 0;
  int h = 0;
  // The result is ignored on purpose of the zeros above: a failed query leaves w at 0, which is
  // then returned.
  desktopSize(w, h);
  return w;
}

int desktopHeight() {
  int w = 0;
  int h = 0;
  desktopSize(w, h);
  return h;
}

// Plain mutable globals, so a change to either affects each later directionDot call.
float directionDotX = 0.41f;
float directionDotY = 0.941246f;

// Dot product of the offset from point 2 to point 1 with the direction vector: positive when point
// 1 lies on the side the vector points to, 0 when the offset is perpendicular to it or the points
// coincide.
float directionDot(float x1, float y1, float x2, float y2) {
  return (x1 - x2) * directionDotX + (y1 - y2) * directionDotY;
}

// Clamps the centre to the rectangle to find its nearest point, then compares squared distances,
// which avoids a square root. Unlike rectOverlap, touching does not count: for a 10 by 10
// rectangle at the origin and a circle at (13, 14) with radius 5, the offset is (3, 4) and 25 < 25
// fails.
int rectCircleOverlap(float x, float y, float w, float h, float cx, float cy, float radius) {
  float nx = std::fmax(x, std::fmin(cx, x + w));
  float ny = std::fmax(y, std::fmin(cy, y + h));
  float dx = cx - nx;
  float dy = cy - ny;
  return (dx * dx + dy * dy < radius * radius) ? 1 : 0;
}

int rectCircleCollide(const rect& r, float cx, float cy, float radius) {
  return rectCircleOverlap(r.x, r.y, r.w, r.h, cx, cy, radius);
}

std::string keyCodeToName(int code) {
  // Digit and capital letter codes equal their character values, so the code itself is the label.
  if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
  if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code));
  // Appended rather than "text" + std::to_string(): GCC 12 at -O3 takes that insert at the front for
  // an overlapping copy (-Wrestrict) though none can happen.
  if (code >= 96 && code <= 105) return std::string("Numpad ").append(std::to_string(code - 96));
  // The offset is 111 because 112 is F1; 123 becomes F12.
  if (code >= 112 && code <= 123) return std::string("F").append(std::to_string(code - 111));
  switch (code) {
    case 8:
      return "Backspace";
    case 9:
      return "Tab";
    case 12:
      return "Clear";
    case 13:
      return "Enter";
    case 19:
      return "Pause";
    case 20:
      return "Caps Lock";
    case 27:
      return "Escape";
    case 32:
      return "Space";
    case 33:
      return "Page Up";
    case 34:
      return "Page Down";
    case 35:
      return "End";
    case 36:
      return "Home";
    case 37:
      return "Left";
    case 38:
      return "Up";
    case 39:
      return "Right";
    case 40:
      return "Down";
    case 44:
      return "Print Screen";
    case 45:
      return "Insert";
    case 46:
      return "Delete";
    case 91:
      return "Windows (Left)";
    case 92:
      return "Windows (Right)";
    case 93:
      return "Menu";
    case 106:
      return "Numpad *";
    case 107:
      return "Numpad +";
    case 109:
      return "Numpad -";
    case 110:
      return "Numpad .";
    case 111:
      return "Numpad /";
    case 144:
      return "Num Lock";
    case 145:
      return "Scroll Lock";
    case 160:
      return "Shift (Left)";
    case 161:
      return "Shift (Right)";
    case 162:
      return "Control (Left)";
    case 163:
      return "Control (Right)";
    case 164:
      return "Alt (Left)";
    case 165:
      return "Alt (Right)";
    case 186:
      return ";";
    case 187:
      return "=";
    case 188:
      return ",";
    case 189:
      return "-";
    case 190:
      return ".";
    case 191:
      return "/";
    case 192:
      return "`";
    case 219:
      return "[";
    case 220:
      return "\\";
    case 221:
      return "]";
    case 222:
      return "'";
    // Codes with no label give an empty string, which a caller can test for.
    default:
      return "";
  }
}
