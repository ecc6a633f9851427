#pragma once
// The additive quad batch in which explosion pieces, sparks and quad enemy shots are drawn.
//
// quadBatchBegin sets colour-material mode, lighting off, 2D texturing on with the given texture
// bound (linear filters), blending source-alpha/one, depth test on, depth writes off, no culling.
// Quads are drawn in emission order; quadBatchEnd draws what is left, brings back the depth writes
// and culling, and turns lighting on again. The vertices are gathered in one fixed array of
// kQuadBatchPart quads, allocated once: a batch that fills it is drawn part by part, in order,
// so the array never grows; quads wholly outside the view are not sent to the GL. The vertices of
// the last part, as emitted, stay readable until the next quadBatchBegin, with or without a GL
// context, so tests can check what was emitted.
// Coordinates are world units in the view RenderWorld left current.
#include <cstdint>

struct QuadVertex {
  float s, t;                // texture coordinate
  std::uint8_t r, g, b, a;   // colour clamped to 0..1, as OpenGL clamps it, in 255ths
  float x, y, z;
};

// Quads a part holds: their vertices still take 16-bit indices.
inline constexpr int kQuadBatchPart = 16384;

// texture: an OpenGL texture name (the shell's pixmap upload).
void quadBatchBegin(unsigned int texture);
// The colour for the vertices that follow, as given: 0..255 values show as full strength.
void quadBatchColor(float r, float g, float b, float a);
// One corner; every four corners make a quad.
void quadBatchVertex(float s, float t, float x, float y, float z);
// One whole quad: colour, then the four corners in order (texture coordinate before each corner).
void quadBatchEmit(float r, float g, float b, float a, const float s[4], const float t[4], const float x[4],
                   const float y[4], float z);
void quadBatchEnd();
bool quadBatchOpen();

// The vertices of the current (or last) part: all of a batch of at most kQuadBatchPart quads.
const QuadVertex* quadBatchRecorded();
// Counts since the last quadBatchBegin, over all parts.
int quadBatchVertexCount();
int quadBatchQuadCount();
// Allocates the fixed array now rather than at the first batch; every batch fits it.
void quadBatchReserve();
