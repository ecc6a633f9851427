// The additive quad batch: one fixed vertex array, streamed to a buffer object part by part.
#include "platform/particles.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/scene_internal.h"

namespace {

constexpr int kPartVertices = kQuadBatchPart * 4;

struct Batch {
  std::unique_ptr<QuadVertex[]> verts;  // kPartVertices, allocated once and never grown
  int count = 0;                        // vertices in the current part
  int earlier = 0;                      // vertices of the parts already drawn
  bool open = false;
  bool toGL = false;
  bool arraysSet = false;  // the buffers and pointers are bound for this batch
  float clip[16] = {};     // world to clip space, as the batch draws (column-major)
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  unsigned int vertexBuffer = 0, indexBuffer = 0;
  unsigned int generation = 0;  // the context the buffers were made on
};

Batch& batch() {
  static Batch b;
  return b;
}

void allocate(Batch& b) {
  if (!b.verts) b.verts.reset(new QuadVertex[kPartVertices]);
}

std::uint8_t unit255(float v) {
  // NaN counts as 0.
  return std::uint8_t((v > 0 ? (v < 1 ? v : 1) : 0) * 255 + 0.5f);
}

// The indices never change: two triangles a quad over a whole part, 16 bits each.
void makeBuffers(Batch& b) {
  glGenBuffers(1, &b.vertexBuffer);
  glGenBuffers(1, &b.indexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(QuadVertex)) * kPartVertices, nullptr, GL_STREAM_DRAW);
  std::vector<std::uint16_t> indices;
  indices.reserve(std::size_t(kQuadBatchPart) * 6);
  for (int q = 0; q < kQuadBatchPart; ++q)
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(std::uint16_t(q * 4 + k));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  b.generation = scene_detail::glGeneration();
}

// Which sides of the view volume a corner lies beyond, a bit each.
unsigned outside(const float* m, const QuadVertex& v) {
  const float x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
  const float y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
  const float z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
  const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
  return unsigned(x < -w) | unsigned(x > w) << 1 | unsigned(y < -w) << 2 | unsigned(y > w) << 3 |
         unsigned(z < -w) << 4 | unsigned(z > w) << 5;
}

// Copies the quads that can show into the buffer: one whose corners all lie beyond one side of the
// view shows nothing, and llvmpipe would shade its corners before its clipper found that out.
int sendVisible(Batch& b, int n) {
  auto* out = static_cast<QuadVertex*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
  if (!out) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(QuadVertex)) * n, b.verts.get());
    return n;
  }
  int kept = 0;
  for (int q = 0; q < n; q += 4) {
    const QuadVertex* v = &b.verts[std::size_t(q)];
    if (outside(b.clip, v[0]) & outside(b.clip, v[1]) & outside(b.clip, v[2]) & outside(b.clip, v[3])) continue;
    std::memcpy(out + kept, v, 4 * sizeof(QuadVertex));
    kept += 4;
  }
  glUnmapBuffer(GL_ARRAY_BUFFER);
  return kept;
}

void drawPart(Batch& b) {
  int n = b.count - b.count % 4;  // a half-made quad is dropped, as glEnd drops it
  if (!b.toGL || n == 0) return;
  if (!b.arraysSet) {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    if (b.generation != scene_detail::glGeneration()) makeBuffers(b);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glTexCoordPointer(2, GL_FLOAT, sizeof(QuadVertex), at(offsetof(QuadVertex, s)));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(QuadVertex), at(offsetof(QuadVertex, r)));
    glVertexPointer(3, GL_FLOAT, sizeof(QuadVertex), at(offsetof(QuadVertex, x)));
    Mat4 view, projection;
    glGetFloatv(GL_MODELVIEW_MATRIX, view.m);
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    const Mat4 m = scene_detail::multiply(projection, view);
    std::memcpy(b.clip, m.m, sizeof b.clip);
    b.arraysSet = true;
  }
  n = sendVisible(b, n);
  // Indexed triangles go through llvmpipe faster than quads, and look the same.
  if (n > 0) glDrawRangeElements(GL_TRIANGLES, 0, GLuint(n - 1), n / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace

void quadBatchBegin(unsigned int texture) {
  Batch& b = batch();
  if (b.open) quadBatchEnd();
  allocate(b);
  b.open = true;
  b.count = 0;
  b.earlier = 0;
  b.r = b.g = b.b = b.a = 255;
  b.toGL = scene_detail::glReady();
  b.arraysSet = false;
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

namespace {

void setBatchColor(Batch& q, float r, float g, float b, float a) {
  q.r = unit255(r), q.g = unit255(g), q.b = unit255(b), q.a = unit255(a);
}

// Makes room for n more vertices, drawing the full part first.
void makeRoom(Batch& q, int n) {
  if (q.count + n <= kPartVertices) return;
  drawPart(q);
  q.earlier += q.count;
  q.count = 0;
}

}  // namespace

void quadBatchColor(float r, float g, float b, float a) {
  setBatchColor(batch(), r, g, b, a);
}

void quadBatchVertex(float s, float t, float x, float y, float z) {
  Batch& q = batch();
  if (!q.open) return;
  makeRoom(q, 1);
  q.verts[q.count++] = QuadVertex{s, t, q.r, q.g, q.b, q.a, x, y, z};
}

// The particle paths' one call per piece: a whole quad with one look-up and one room check.
void quadBatchEmit(float r, float g, float b, float a, const float s[4], const float t[4], const float x[4],
                   const float y[4], float z) {
  Batch& q = batch();
  setBatchColor(q, r, g, b, a);
  if (!q.open) return;
  // Corners emitted one at a time may leave the part mid-quad; a whole quad then starts the next.
  makeRoom(q, 4);
  QuadVertex* v = &q.verts[std::size_t(q.count)];
  for (int i = 0; i < 4; ++i) v[i] = QuadVertex{s[i], t[i], q.r, q.g, q.b, q.a, x[i], y[i], z};
  q.count += 4;
}

void quadBatchEnd() {
  Batch& b = batch();
  if (!b.open) return;
  b.open = false;
  if (!b.toGL) return;
  drawPart(b);
  if (b.arraysSet) glPopClientAttrib();
  b.arraysSet = false;
  glPopAttrib();
  glEnable(GL_LIGHTING);
}

bool quadBatchOpen() {
  return batch().open;
}

const QuadVertex* quadBatchRecorded() {
  return batch().verts.get();
}
int quadBatchVertexCount() {
  return batch().earlier + batch().count;
}
int quadBatchQuadCount() {
  return quadBatchVertexCount() / 4;
}

void quadBatchReserve() {
  allocate(batch());
}
