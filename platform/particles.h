#pragma once
// The additive quad batch in which explosion pieces, sparks and quad enemy shots are drawn.
//
// quadBatchBegin sets colour-material mode, lighting off, 2D texturing on with the given texture
// bound (linear filters), blending source-alpha/one, depth test on, depth writes off, no culling.
// Quads are drawn in emission order from one reused vertex array; quadBatchEnd draws them, brings
// back the depth writes and culling, and turns lighting on again. The vertices stay readable until
// the next quadBatchBegin, with or without a GL context, so tests can check what was emitted.
// Coordinates are world units in the view RenderWorld left current.

struct QuadVertex {
  float s, t;        // texture coordinate
  float r, g, b, a;  // colour clamped to 0..1, as OpenGL clamps it
  float x, y, z;
};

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

// The vertices emitted since the last quadBatchBegin (4 per quad).
const QuadVertex* quadBatchRecorded();
int quadBatchVertexCount();
int quadBatchQuadCount();
// Grows the reused array ahead of time (it also grows by itself, and never shrinks).
void quadBatchReserve(int quads);
