#pragma once
// The menu's mouse trail: the pointer's last positions as a chain of points, drawn as line segments
// that brighten toward the pointer.
#include <cstdint>
#include <memory>

#include "platform/tlist.h"

// One point of a trail, in window pixels.
class tpoint {
 public:
  float x = 0;
  float y = 0;
  float Angle = 0;
  float xVel = 0;
  float yVel = 0;
  float speed = 0;
};

class tstreak2d {
 public:
  std::shared_ptr<TList<tpoint>> PointList;  // oldest first
  std::shared_ptr<tpoint> lastpoint;         // a copy of the newest position
  int active = 0;
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  float Tint = 0;  // alpha step from one segment to the next
  int maxpoints = 10;
  int streakType = 0;
  std::uint8_t fat = 0;
  float timer = 0;
  float timer2 = 0;
  float timer3 = 0;

  static std::shared_ptr<tstreak2d> Create(float x, float y, int red, int green, int blue);
  // One frame: appends (x, y) while the trail is short, else drops the oldest point.
  void add(float x, float y);
  // mode 0 drops the two oldest points, mode 1 the oldest; other modes do nothing.
  void Update(int mode);
  // Between begin2D and end2D; leaves the default drawing state behind.
  void draw();

 private:
  void append(float x, float y);
  void removeOldest();
};
