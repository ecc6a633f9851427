#pragma once
// The helper module every other part leans on: collision rectangles, bearings, the return to plain
// 2D drawing and the record of one display mode.
#include <memory>
#include <string>

// Axis-aligned rectangle: top-left corner plus size, in whatever units its owner uses.
// Width and height may be negative; nothing normalises them.
struct rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  static rect Create(float x, float y, float w, float h);
  // Filled, in the current 2D state; no scaling of its own.
  void draw() const;
};

// One display mode offered on the graphics screen.
class graphicsMode {
 public:
  int width = 3;
  int height = 3;
  std::string depth;  // "Windowed", "Full Screen" or empty
  int depth2 = 0;     // the depth the mode was created with

  // depth 0 gives "Windowed", 16 or 32 "Full Screen", anything else an empty label.
  static std::shared_ptr<graphicsMode> Create(int width, int height, int depth);
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  // Rewrites the label from depth2 first: 0 "Windowed", 1 "Full Screen", others keep the label.
  std::string getDepth();
  int getDepth2() const { return depth2; }
};

// Registered with the module but created by nothing in the game.
class challengedescription {
 public:
  std::string name;
  std::string description;
  int got = 0;

  static std::shared_ptr<challengedescription> Create(const std::string& name,
                                                      const std::string& description);
};

// Once per process; a second call returns at once.
void ruzirurevozidoInit();

// Bearing of point 2 seen from point 1 in degrees, clockwise from straight up (y grows down):
// 0 up, 90 right, -180 down, -90 left; identical points give 0.
float getAngle(float x1, float y1, float x2, float y2);

// 1 when the rectangles overlap; touching edges count, any NaN gives 0.
int rectOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
int rectCollide(const rect& a, const rect& b);

// Alpha blending, alpha 1, scale 1, rotation 0, white. The font, line width and handles stay.
void resetDrawing();

// Unused by the game, kept so the module is complete.
int desktopSize(int& width, int& height);
int desktopWidth();
int desktopHeight();
extern float directionDotX;
extern float directionDotY;
float directionDot(float x1, float y1, float x2, float y2);
int rectCircleCollide(const rect& r, float cx, float cy, float radius);
int rectCircleOverlap(float x, float y, float w, float h, float cx, float cy, float radius);
std::string keyCodeToName(int code);
