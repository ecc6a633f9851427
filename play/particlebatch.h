#pragma once
// The one additive batch per frame in which sparks, explosion pieces and quad enemy shots are drawn,
// after the 3D render and before 2D drawing: begin, sparks, pieces, the owner's quad shots
// (updateQuadShots, play/glbullet.h), end. Runs paused or not, so sparks and pieces go on.
#include <cmath>
#include <limits>

#include "platform/particles.h"
#include "platform/runtime.h"
#include "platform/tlist.h"

class glshrap;
class glsprite;

// Binds particleTexture with additive blending and opens the list of quads.
void beginParticleBatch();
// Updates every spark, dropping each whose Update returns 1.
void updateSparks(TList<glshrap>& sparks);
// Updates every explosion piece, dropping each whose Update returns 1.
void updatePieces(TList<glsprite>& pieces);
// Draws the quads and turns lighting back on.
void endParticleBatch();

// cos and sin of an angle in degrees, remembered while the angle stays the same: most particles fly
// and face one way for their whole life.
struct DirectionCache {
  float angle = std::numeric_limits<float>::quiet_NaN();
  float c = 1;
  float s = 0;
  void at(float degrees) {
    if (degrees == angle) return;
    angle = degrees;
    c = static_cast<float>(cosDegrees(degrees));
    s = static_cast<float>(sinDegrees(degrees));
  }
};

// One quad of the open batch: corners at the angles turn + 135, + 225, + 315 and + 45 degrees
// around (cx, cy), reaching dx along x and dy along y, emitted in that order with the texture
// coordinates (s1, t1), (s0, t1), (s0, t0), (s1, t0) of the cell at (s0, t0). The four angles are
// quarter turns apart, so the cosine c and sine s of turn + 45 serve all of them.
inline void emitTurnedQuad(float r, float g, float b, float a, float cx, float cy, float z, float c, float s,
                           float dx, float dy, float s0, float t0, float cellw, float cellh) {
  const float s1 = s0 + cellw;
  const float t1 = t0 + cellh;
  const float ss[4] = {s1, s0, s0, s1};
  const float tt[4] = {t1, t1, t0, t0};
  const float xs[4] = {cx + dx * -s, cx + dx * -c, cx + dx * s, cx + dx * c};
  const float ys[4] = {cy + dy * c, cy + dy * -s, cy + dy * -c, cy + dy * s};
  quadBatchEmit(r, g, b, a, ss, tt, xs, ys, z);
}

// The same for a turn that changes every frame.
inline void emitTurnedQuad(float r, float g, float b, float a, float cx, float cy, float z, float turn,
                           float dx, float dy, float s0, float t0, float cellw, float cellh) {
  double sn;
  double cs;
  ::sincos((turn + 45.0f) * (M_PI / 180.0), &sn, &cs);
  emitTurnedQuad(r, g, b, a, cx, cy, z, static_cast<float>(cs), static_cast<float>(sn), dx, dy, s0, t0, cellw,
                 cellh);
}
