#pragma once
// The one additive batch per frame in which sparks, explosion pieces and quad enemy shots are drawn,
// after the 3D render and before 2D drawing: begin, sparks, pieces, the owner's quad shots
// (updateQuadShots, play/glbullet.h), end. Runs paused or not, so sparks and pieces go on.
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

// One quad of the open batch: corners at the angles turn + 135, + 225, + 315 and + 45 degrees
// around (cx, cy), reaching dx along x and dy along y, emitted in that order with the texture
// coordinates (s1, t1), (s0, t1), (s0, t0), (s1, t0) of the cell at (s0, t0). The four angles are
// quarter turns apart, so one sine and cosine serve all of them.
inline void emitTurnedQuad(float r, float g, float b, float a, float cx, float cy, float z, float turn,
                           float dx, float dy, float s0, float t0, float cellw, float cellh) {
  const float c = static_cast<float>(cosDegrees(turn + 45.0f));
  const float s = static_cast<float>(sinDegrees(turn + 45.0f));
  const float s1 = s0 + cellw;
  const float t1 = t0 + cellh;
  const float ss[4] = {s1, s0, s0, s1};
  const float tt[4] = {t1, t1, t0, t0};
  const float xs[4] = {cx + dx * -s, cx + dx * -c, cx + dx * s, cx + dx * c};
  const float ys[4] = {cy + dy * c, cy + dy * -s, cy + dy * -c, cy + dy * s};
  quadBatchEmit(r, g, b, a, ss, tt, xs, ys, z);
}
