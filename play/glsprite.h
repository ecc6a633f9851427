#pragma once
// glsprite: one explosion piece, a glowing textured square that flies out, spins, shrinks and fades.
// Its coordinates are world units of the arena plane (x as in the arena, y negated).
#include <limits>
#include <memory>

#include "play/particlebatch.h"

class glsprite {
 public:
  int tex = 0;  // the batch binds the texture; kept for completeness
  float x = 0;
  float y = 0;
  float z = 0;
  float angle = 0;  // direction of flight: x by cos, y by sin
  float life = 1.5f;
  float rot = 0;  // randomFloat(-2, 2) when made
  float xscale = 1;
  float yscale = 1;
  int r = 255;
  int g = 255;
  int b = 255;
  float radius = 0;  // current velocity: the sum of every speed so far
  float speed = 0;   // velocity increment, falls by 3 a frame down to 0
  float texoffsetx = 0;
  float texoffsety = 0;
  float texwidth = 0.2f;
  float texheight = 0.2f;
  int radiusthreshold = 0;
  float oldx = 0;
  float oldy = 0;

  // Draws rot, as every new piece does.
  glsprite();
  static std::shared_ptr<glsprite> Create(float x, float y, int tex, float angle, float speed, float size,
                                          float texoffsetx, float texoffsety);
  void scale(float xs, float ys);
  // One frame: moves, shrinks, fades, spins and emits the quad into the open particle batch.
  // 1 when the piece has ended (its 38th update from life 1.5).
  int Update();

 private:
  DirectionCache flight_;
  // cos and sin of rot + 45 for the corners; rot turns 10 degrees a frame, so each frame's pair
  // is the last one turned by 10 degrees.
  float spinAt_ = std::numeric_limits<float>::quiet_NaN();
  // The rot whose pair was worked out when the piece was made: the frame after a burst updates all
  // of its pieces for the first time, and would otherwise pay for all their sines at once.
  float spinReady_ = std::numeric_limits<float>::quiet_NaN();
  double spinC_ = 1;
  double spinS_ = 0;
};
