#pragma once
// glshrap: a spark, one glowing textured quad flying in a straight line and fading. Coordinates
// are world units of the arena plane (x as in the arena, y negated). Creators set Alpha, speed,
// speedmod and grow directly after Create for the long-lived, growing or steady kinds.
#include <memory>

#include "play/particlebatch.h"
#include "ruzirurevozido/ruzirurevozido.h"

class glshrap {
 public:
  int checkcol = 0;
  int collsize = 0;  // 0: 20 by 20 box in checkcollisions, else 4 by 4
  float x = 0;
  float y = 0;
  float z = 0;
  float Angle = 0;
  float radius = 0;
  float speed = 0;  // randomInt(3, 5) when made
  float Alpha = 1;
  float scale = 0;
  float r = 0;
  float g = 0;
  float b = 0;
  float speedmod = 0.3f;  // exactly 0.1: growing sparkle; exactly 0.2: shrinking sparkle
  int rot = 0;            // whole degrees from randomFloat(0, 360) when made
  int blnd = 3;
  float texoffsetx = 0;
  float texoffsety = 0;
  float texwidth = 0.2f;
  float texheight = 0.2f;
  int grow = 0;

  // Draws speed, then rot, as every new spark does.
  glshrap();
  // speed is drawn from [speedmax - 2, speedmax).
  static std::shared_ptr<glshrap> Create(float x, float y, float angle, int r, int g, int b, float scale,
                                         float speedmax, float texoffsetx, float texoffsety);
  // One frame, emitting the quad into the open particle batch; 1 once Alpha is no longer above 0
  // (the 20th update from Alpha 1).
  int Update();
  int Free() { return 0; }
  int getEntity() { return 1; }
  // Nothing calls it: sparks never hurt the ship.
  int checkcollisions(const rect& shipRect) const;

 private:
  DirectionCache flight_;
  DirectionCache facing_;  // Angle + 45, for the plain spark's corners
};
