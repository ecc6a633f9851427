// The additive quad batch: one reused vertex array, drawn in one call at the end.
#include "platform/particles.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "platform/scene_internal.h"

namespace {

struct Batch {
  std::vector<QuadVertex> verts;       // grows, never shrinks: no allocation in steady frames
  std::vector<std::uint32_t> indices;  // two triangles a quad, made as the array grows
  int count = 0;
  bool open = false;
  bool toGL = false;
  float r = 1, g = 1, b = 1, a = 1;
};

Batch& batch() {
  static Batch b;
  return b;
}

float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

void grow(Batch& b, std::size_t vertices) {
  vertices -= vertices % 4;
  if (vertices <= b.verts.size()) return;
  b.verts.resize(vertices);
  std::size_t quads = vertices / 4;
  b.indices.reserve(quads * 6);
  for (std::size_t q = b.indices.size() / 6; q < quads; ++q) {
    std::uint32_t v = std::uint32_t(q * 4);
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(v + k);
  }
}

}  // namespace

void quadBatchBegin(unsigned int texture) {
  Batch& b = batch();
  if (b.open) quadBatchEnd();
  b.open = true;
  b.count = 0;
  b.r = b.g = b.b = b.a = 1;
  b.toGL = scene_detail::glReady();
  if (!b.toGL) return;
  glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Mirrored quads (negative size factors) must show too.
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void quadBatchColor(float r, float g, float b, float a) {
  Batch& q = batch();
  q.r = clamp01(r), q.g = clamp01(g), q.b = clamp01(b), q.a = clamp01(a);
}

void quadBatchVertex(float s, float t, float x, float y, float z) {
  Batch& q = batch();
  if (!q.open) return;
  if (q.count == int(q.verts.size())) grow(q, q.verts.empty() ? 4096 : q.verts.size() * 2);
  q.verts[q.count++] = QuadVertex{s, t, q.r, q.g, q.b, q.a, x, y, z};
}

void quadBatchEmit(float r, float g, float b, float a, const float s[4], const float t[4], const float x[4],
                   const float y[4], float z) {
  quadBatchColor(r, g, b, a);
  for (int i = 0; i < 4; ++i) quadBatchVertex(s[i], t[i], x[i], y[i], z);
}

void quadBatchEnd() {
  Batch& b = batch();
  if (!b.open) return;
  b.open = false;
  if (!b.toGL) return;
  int n = b.count - b.count % 4;  // a half-made quad is dropped, as glEnd drops it
  if (n > 0) {
    const QuadVertex* v = b.verts.data();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(QuadVertex), &v->s);
    glColorPointer(4, GL_FLOAT, sizeof(QuadVertex), &v->r);
    glVertexPointer(3, GL_FLOAT, sizeof(QuadVertex), &v->x);
    // Indexed triangles go through llvmpipe faster than quads, and look the same.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDrawElements(GL_TRIANGLES, n / 4 * 6, GL_UNSIGNED_INT, b.indices.data());
    glPopClientAttrib();
  }
  glPopAttrib();
  glEnable(GL_LIGHTING);
}

bool quadBatchOpen() {
  return batch().open;
}

const QuadVertex* quadBatchRecorded() {
  return batch().verts.data();
}
int quadBatchVertexCount() {
  return batch().count;
}
int quadBatchQuadCount() {
  return batch().count / 4;
}

void quadBatchReserve(int quads) {
  Batch& b = batch();
  if (quads > 0) grow(b, std::size_t(quads) * 4);
}
