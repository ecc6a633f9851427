/*
 * Converts between B3D bytes and a B3dModel. Reading walks nested chunks with Cursor, each child
 * bounded by its parent, while Reader gathers textures, brushes and nodes, multiplying node
 * transforms downwards so that vertices end up in root space. Ids are resolved as they are met, so
 * textures must come before the brushes that use them, brushes before nodes, and a mesh's vertices
 * before its triangles. Malformed input throws Fail, which readB3D turns into an empty model.
 * Writing checks the model first, then flattens it into one node and one mesh with a shared vertex
 * list and a triangle chunk per surface.
 */
#include "platform/b3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/stream.h"

namespace {

// ---- Reading ------------------------------------------------------------------------------

constexpr int kMaxNodeDepth = 128;
// Holds in both directions: brus refuses a file that declares more, and writable refuses a brush
// that carries more.
constexpr int kMaxTexturesPerBrush = 8;

struct Fail {};  // thrown inside the reader only; any problem empties the model

// A read position inside one chunk. pos must not pass end, because left() is unsigned and would
// wrap to a huge count; so each read checks the length before it advances. Cursors are passed by
// value, so reading a body does not move its parent.
struct Cursor {
  const std::uint8_t* data;
  std::size_t pos;
  std::size_t end;  // end of the chunk being read

  std::size_t left() const { return end - pos; }
  void need(std::size_t n) const {
    if (n > left()) throw Fail{};
  }
  // Little-endian whatever the host: bytes 01 02 00 00 give 1 + 2 * 256 = 513. Each byte is
  // widened to unsigned first, so shifting the top one by 24 cannot overflow an int.
  std::int32_t i32() {
    need(4);
    std::uint32_t v = std::uint32_t(data[pos]) | std::uint32_t(data[pos + 1]) << 8 |
                      std::uint32_t(data[pos + 2]) << 16 | std::uint32_t(data[pos + 3]) << 24;
    pos += 4;
    return std::int32_t(v);
  }
  // NaN and infinity read as 0 rather than failing the file, so the arithmetic that follows starts
  // from finite numbers.
  float f32() {
    std::int32_t i = i32();
    float f;
    std::memcpy(&f, &i, 4);
    return std::isfinite(f) ? f : 0.0f;
  }
  // The terminator must lie inside the chunk, otherwise the read fails instead of running into the
  // next one. It is consumed but not returned: "ab" advances pos by three.
  std::string str() {
    const void* nul = std::memchr(data + pos, 0, left());
    if (!nul) throw Fail{};
    std::size_t n = static_cast<const std::uint8_t*>(nul) - (data + pos);
    std::string s(reinterpret_cast<const char*>(data + pos), n);
    pos += n + 1;
    return s;
  }
  // The next child chunk: its tag and a cursor over its body; the parent moves past it.
  bool chunk(char tag[5], Cursor& body) {
    // An exactly used-up parent ends the caller's loop normally, while one to seven leftover bytes
    // cannot hold a header and fail in need.
    if (left() == 0) return false;
    need(8);
    std::memcpy(tag, data + pos, 4);
    tag[4] = 0;
    pos += 4;
    std::int32_t len = i32();
    // The length counts the body alone, without the eight header bytes just read.
    if (len < 0 || std::size_t(len) > left()) throw Fail{};
    body = Cursor{data, pos, pos + std::size_t(len)};
    // The parent skips the whole body whether or not the caller reads it, which is why callers can
    // ignore unknown tags.
    pos += std::size_t(len);
    return true;
  }
};

// The bottom row is taken as 0 0 0 1 and not stored; column 3 is the translation. A default Mat is
// the identity, which bb3d relies on for root nodes.
struct Mat {
  // Row-major 3x4 affine transform.
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // Builds a node's local transform from position, scale and a quaternion stored w first. The
  // quaternion is normalised because the matrix formula assumes unit length; an all-zero one
  // counts as no rotation instead of dividing by zero.
  static Mat node(const float p[3], const float s[3], const float q[4]) {
    float w = q[0], x = q[1], y = q[2], z = q[3];
    float len = std::sqrt(w * w + x * x + y * y + z * z);
    if (len > 0) {
      w /= len, x /= len, y /= len, z /= len;
    } else {
      w = 1, x = y = z = 0;
    }
    float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                     {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                     {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    Mat out;
    for (int i = 0; i < 3; ++i) {
      // Scaling column j by s[j] stretches along the node's own axes before the rotation is
      // applied.
      for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j] * s[j];
      out.m[i][3] = p[i];
    }
    return out;
  }
  // The product applies b first and this matrix second, so node puts the parent on the left.
  Mat operator*(const Mat& b) const {
    Mat o;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) {
        float v = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
        // b's unstored last row is 0 0 0 1, so this matrix's translation enters in the last column
        // and nowhere else.
        if (j == 3) v += m[i][3];
        o.m[i][j] = v;
      }
    }
    return o;
  }
  // Compares bits, not values: an entry of -0 counts as different, and the vertices then go
  // through the transform.
  bool identity() const {
    static const Mat id;
    return std::memcmp(m, id.m, sizeof m) == 0;
  }
  void point(float& x, float& y, float& z) const {
    float a = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
    float b = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
    float c = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
    // Assigned last because x, y and z are inputs to all three sums.
    x = a, y = b, z = c;
  }
  // Normals go through the inverse transpose; the cofactor matrix is that up to a scale.
  void normal(float& x, float& y, float& z) const {
    const float(&a)[3][4] = m;
    float c[3][3] = {{a[1][1] * a[2][2] - a[1][2] * a[2][1], a[1][2] * a[2][0] - a[1][0] * a[2][2],
                      a[1][0] * a[2][1] - a[1][1] * a[2][0]},
                     {a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][0] * a[2][2] - a[0][2] * a[2][0],
                      a[0][1] * a[2][0] - a[0][0] * a[2][1]},
                     {a[0][1] * a[1][2] - a[0][2] * a[1][1], a[0][2] * a[1][0] - a[0][0] * a[1][2],
                      a[0][0] * a[1][1] - a[0][1] * a[1][0]}};
    float det = a[0][0] * c[0][0] + a[0][1] * c[0][1] + a[0][2] * c[0][2];
    float nx = c[0][0] * x + c[1][0] * y + c[2][0] * z;
    float ny = c[0][1] * x + c[1][1] * y + c[2][1] * z;
    float nz = c[0][2] * x + c[1][2] * y + c[2][2] * z;
    if (det < 0) nx = -nx, ny = -ny, nz = -nz;
    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A zero-length normal stays zero; dividing would give NaN, and tris would then refuse the
    // model.
    if (len > 0) nx /= len, ny /= len, nz /= len;
    x = nx, y = ny, z = nz;
  }
  float determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  }
};

bool finite(const B3dVertex& v) {
  for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.r, v.g, v.b, v.a, v.u0, v.v0, v.u1, v.v1})
    if (!std::isfinite(f)) return false;
  return true;
}

// State gathered during one read. A throw can leave it half filled, so readB3D drops it whole on
// failure.
struct Reader {
  B3dModel model;
  std::vector<B3dTexture> textures;  // the file's texture table
  std::vector<int> brushIds;         // file brush id -> model brush index (all kept, in order)

  void texs(Cursor c) {
    while (c.left() > 0) {
      B3dTexture t;
      t.file = c.str();
      t.flags = c.i32();
      t.blend = c.i32();
      t.x = c.f32();
      t.y = c.f32();
      t.scaleX = c.f32();
      t.scaleY = c.f32();
      t.rotation = c.f32();
      textures.push_back(std::move(t));
    }
  }

  void brus(Cursor c) {
    std::int32_t n = c.i32();
    if (n < 0 || n > kMaxTexturesPerBrush) throw Fail{};
    while (c.left() > 0) {
      B3dBrush b;
      b.name = c.str();
      b.r = c.f32();
      b.g = c.f32();
      b.b = c.f32();
      b.a = c.f32();
      b.shininess = c.f32();
      b.blend = c.i32();
      b.fx = c.i32();
      for (int i = 0; i < n; ++i) {
        std::int32_t id = c.i32();
        // An id outside the texture table means no texture on that layer.
        if (id >= 0 && std::size_t(id) < textures.size()) b.textures.push_back(textures[id]);
      }
      model.brushes.push_back(std::move(b));
    }
  }

  // A file id doubles as a model index because brus keeps each brush in file order. Ids outside
  // the table become -1, no brush.
  int brushIndex(std::int32_t id) const {
    return (id >= 0 && std::size_t(id) < model.brushes.size()) ? id : -1;
  }

  // The vertices of one mesh, in the node's own space. flags stays with them so tris can tell
  // whether the normals came from the file.
  struct Vrts {
    bool seen = false;
    int flags = 0;
    std::vector<B3dVertex> v;
  };

  void vrts(Cursor c, Vrts& out) {
    if (out.seen) throw Fail{};
    out.seen = true;
    out.flags = c.i32();
    std::int32_t sets = c.i32();
    std::int32_t size = c.i32();
    if (sets < 0 || sets > 8 || size < 0 || size > 4) throw Fail{};
    // Bytes per vertex: flags 3 with one set of two coordinates gives 12 + 12 + 16 + 8 = 48. It is
    // at least 12, so the remainder below is defined, and the count, taken from bytes present,
    // bounds the allocation.
    std::size_t per =
        12 + ((out.flags & 1) ? 12 : 0) + ((out.flags & 2) ? 16 : 0) + 4 * std::size_t(sets * size);
    if (c.left() % per != 0) throw Fail{};
    std::size_t count = c.left() / per;
    out.v.resize(count);
    for (B3dVertex& v : out.v) {
      v.x = c.f32(), v.y = c.f32(), v.z = c.f32();
      if (out.flags & 1) v.nx = c.f32(), v.ny = c.f32(), v.nz = c.f32();
      if (out.flags & 2) v.r = c.f32(), v.g = c.f32(), v.b = c.f32(), v.a = c.f32();
      // Coordinates beyond u and v, and sets beyond the second, are still read to stay in step
      // with the next vertex, then dropped.
      for (int s = 0; s < sets; ++s) {
        for (int k = 0; k < size; ++k) {
          float f = c.f32();
          if (s == 0 && k == 0) v.u0 = f;
          if (s == 0 && k == 1) v.v0 = f;
          if (s == 1 && k == 0) v.u1 = f;
          if (s == 1 && k == 1) v.v1 = f;
        }
      }
    }
    // These describe the whole model, so one mesh with normals or colours is enough to raise the
    // flag.
    model.hasNormals = model.hasNormals || (out.flags & 1);
    model.hasColors = model.hasColors || (out.flags & 2);
    model.uvSets = std::max(model.uvSets, std::min<int>(sets, 2));
  }

  // One triangle chunk becomes one surface holding only the vertices it uses, in file order.
  void tris(Cursor c, const Vrts& verts, int meshBrush, const Mat& xf) {
    std::int32_t brush = c.i32();
    if (c.left() % 12 != 0) throw Fail{};
    std::size_t n = c.left() / 12;
    B3dSurface s;
    // A negative id falls back to the mesh's brush; one past the table does not, and leaves the
    // surface without a brush.
    s.brush = brush < 0 ? meshBrush : brushIndex(brush);
    s.triangles.resize(n);
    std::size_t count = verts.v.size();
    std::uint32_t lo = UINT32_MAX, hi = 0;
    for (B3dTriangle& t : s.triangles) {
      for (std::uint32_t& idx : t.v) {
        std::int32_t i = c.i32();
        // Triangles met before the mesh's vertices see a count of 0, so the first index fails
        // here.
        if (i < 0 || std::size_t(i) >= count) throw Fail{};
        idx = std::uint32_t(i);
        lo = std::min(lo, idx);
        hi = std::max(hi, idx);
      }
    }
    // Indices 5, 7 and 9 give lo 5 and a remap of five entries; 5, 7 and 9 are marked and become
    // 0, 1 and 2, while 6 and 8 stay -1 and are left out. Without triangles lo and hi still hold
    // their start values and span no range.
    if (n > 0) {
      std::vector<std::int32_t> remap(hi - lo + 1, -1);
      for (const B3dTriangle& t : s.triangles)
        for (std::uint32_t idx : t.v) remap[idx - lo] = 0;
      for (std::uint32_t i = lo; i <= hi; ++i) {
        if (remap[i - lo] < 0) continue;
        remap[i - lo] = std::int32_t(s.vertices.size());
        s.vertices.push_back(verts.v[i]);
      }
      for (B3dTriangle& t : s.triangles)
        for (std::uint32_t& idx : t.v) idx = std::uint32_t(remap[idx - lo]);
    }
    // This works on the surface's own copies, so verts stays untransformed for the mesh's next
    // triangle chunk.
    if (!xf.identity()) {
      for (B3dVertex& v : s.vertices) {
        xf.point(v.x, v.y, v.z);
        if (verts.flags & 1) xf.normal(v.nx, v.ny, v.nz);
      }
      // A mirroring node turns faces inside out; keep them facing the same way.
      if (xf.determinant() < 0)
        for (B3dTriangle& t : s.triangles) std::swap(t.v[1], t.v[2]);
    }
    // Has to follow the transform and the winding swap, since the normals come from final
    // positions and vertex order.
    if (!(verts.flags & 1)) computeNormals(s);
    // Values are finite as read, but node transforms can overflow them; later steps compare and
    // sum them, which infinities and NaNs break.
    for (const B3dVertex& v : s.vertices)
      if (!finite(v)) throw Fail{};
    model.surfaces.push_back(std::move(s));
  }

  void mesh(Cursor c, const Mat& xf) {
    int meshBrush = brushIndex(c.i32());
    Vrts verts;
    char tag[5];
    Cursor body{};
    while (c.chunk(tag, body)) {
      if (!std::strcmp(tag, "VRTS")) {
        vrts(body, verts);
      } else if (!std::strcmp(tag, "TRIS")) {
        tris(body, verts, meshBrush, xf);
      }
    }
  }

  void node(Cursor c, const Mat& parent, int depth) {
    // Nodes recurse, so the depth is capped to keep a deeply nested file from exhausting the
    // stack. The root is depth 0.
    if (depth > kMaxNodeDepth) throw Fail{};
    // The node's name is read just to move past it.
    c.str();
    float p[3], s[3], q[4];
    for (float& f : p) f = c.f32();
    for (float& f : s) f = c.f32();
    for (float& f : q) f = c.f32();
    Mat xf = parent * Mat::node(p, s, q);
    char tag[5];
    Cursor body{};
    while (c.chunk(tag, body)) {
      if (!std::strcmp(tag, "MESH")) {
        mesh(body, xf);
      } else if (!std::strcmp(tag, "NODE")) {
        node(body, xf, depth + 1);
      }
      // BONE, KEYS, ANIM: animation the game does not use.
    }
  }

  void bb3d(Cursor c) {
    std::int32_t version = c.i32();
    if (version < 0 || version > 1) throw Fail{};
    char tag[5];
    Cursor body{};
    while (c.chunk(tag, body)) {
      if (!std::strcmp(tag, "TEXS")) {
        texs(body);
      } else if (!std::strcmp(tag, "BRUS")) {
        brus(body);
      } else if (!std::strcmp(tag, "NODE")) {
        // A file may hold several root nodes; each starts from the identity and adds its surfaces
        // to the same model.
        node(body, Mat{}, 0);
      }
    }
  }
};

// ---- Writing ------------------------------------------------------------------------------

struct Writer {
  std::vector<std::uint8_t>& out;

  void i32(std::int32_t v) {
    std::uint32_t u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(u >> (8 * i)));
  }
  void f32(float f) {
    std::int32_t i;
    std::memcpy(&i, &f, 4);
    i32(i);
  }
  void str(const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  // Writes a placeholder length and returns its offset for close. An offset survives the vector
  // reallocating as the body grows, where a pointer would not.
  std::size_t open(const char* tag) {
    out.insert(out.end(), tag, tag + 4);
    std::size_t at = out.size();
    i32(0);
    return at;
  }
  void close(std::size_t at) {
    // Call this once the body is complete. With at = 4 and one integer written, out holds 12 bytes
    // and the length is 12 - 8 = 4.
    std::uint32_t len = std::uint32_t(out.size() - (at + 4));
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(len >> (8 * i));
  }
};

// Checked before anything is written: the counts must fit the limits used when reading, and
// indices must point into their tables. Brush -1 is allowed and means none.
bool writable(const B3dModel& m) {
  for (const B3dBrush& b : m.brushes)
    if (b.textures.size() > std::size_t(kMaxTexturesPerBrush)) return false;
  for (const B3dSurface& s : m.surfaces) {
    if (s.brush < -1 || s.brush >= int(m.brushes.size())) return false;
    for (const B3dTriangle& t : s.triangles)
      for (std::uint32_t i : t.v)
        if (i >= s.vertices.size()) return false;
  }
  // The upper limit of 2 matches the two UV pairs a vertex carries. uvSize starts at 2 because u
  // and v are both written for each set.
  return m.uvSets >= 0 && m.uvSets <= 2 && m.uvSize >= 2 && m.uvSize <= 4;
}

}  // namespace

// The result is not normalised: its length is twice the triangle's area. For a = (0,0,0), b =
// (0,1,0), c = (1,0,0) it is (0,0,-1).
void triangleNormal(const B3dVertex& a, const B3dVertex& b, const B3dVertex& c, float& nx, float& ny,
                    float& nz) {
  float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  // Clockwise front faces in a left-handed space: this cross product points out of the front.
  nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
}

// Overwrites the normals of s with smooth ones. Triangle indices must already be in range, as they
// are used here unchecked.
void computeNormals(B3dSurface& s) {
  std::size_t n = s.vertices.size();
  std::vector<float> acc(3 * n, 0.0f);
  // Summing unnormalised face normals weights each by area, so large faces pull a shared normal
  // more than slivers do.
  for (const B3dTriangle& t : s.triangles) {
    float nx, ny, nz;
    triangleNormal(s.vertices[t.v[0]], s.vertices[t.v[1]], s.vertices[t.v[2]], nx, ny, nz);
    for (std::uint32_t i : t.v) {
      acc[3 * i] += nx;
      acc[3 * i + 1] += ny;
      acc[3 * i + 2] += nz;
    }
  }
  // Vertices split only for their UVs share one normal, so seams do not show.
  std::vector<std::uint32_t> order(n);
  for (std::uint32_t i = 0; i < n; ++i) order[i] = i;
  // Positions in numeric order with every NaN after all numbers and equal to the others, so the
  // order is strict and weak, and each group holds at least the vertex that starts it.
  auto less = [](float a, float b) { return !std::isnan(a) && (std::isnan(b) || a < b); };
  auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  auto before = [&](std::uint32_t i, std::uint32_t k) {
    const B3dVertex &a = s.vertices[i], &b = s.vertices[k];
    if (!same(a.x, b.x)) return less(a.x, b.x);
    if (!same(a.y, b.y)) return less(a.y, b.y);
    return less(a.z, b.z);
  };
  auto samePlace = [&](std::uint32_t i, std::uint32_t k) {
    const B3dVertex &a = s.vertices[i], &b = s.vertices[k];
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
  };
  // Sorting puts vertices at equal positions next to each other, so one pass over order finds each
  // group as a run from i to j.
  std::sort(order.begin(), order.end(), before);
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i;
    float sx = 0, sy = 0, sz = 0;
    while (j < n && samePlace(order[j], order[i])) {
      sx += acc[3 * order[j]], sy += acc[3 * order[j] + 1], sz += acc[3 * order[j] + 2];
      ++j;
    }
    float len = std::sqrt(sx * sx + sy * sy + sz * sz);
    // Also false for a NaN sum. Vertices no triangle uses and faces that cancel out get 0, 0, -1,
    // so no zero normal is stored.
    if (len > 0) {
      sx /= len, sy /= len, sz /= len;
    } else {
      sx = 0, sy = 0, sz = -1;
    }
    for (std::size_t k = i; k < j; ++k) {
      B3dVertex& v = s.vertices[order[k]];
      v.nx = sx, v.ny = sy, v.nz = sz;
    }
    i = j;
  }
}

B3dModel readB3D(const std::uint8_t* data, std::size_t size) {
  if (!data) return {};
  Reader r;
  // vrts can raise these three but not lower them, so they have to start at their lowest.
  r.model.hasNormals = false;
  r.model.hasColors = false;
  r.model.uvSets = 0;
  try {
    Cursor file{data, 0, size};
    char tag[5];
    Cursor body{};
    // The first chunk must be the BB3D one; bytes after it are not looked at.
    if (!file.chunk(tag, body) || std::strcmp(tag, "BB3D") != 0) return {};
    r.bb3d(body);
  } catch (const Fail&) {
    return {};
  }
  if (r.model.surfaces.empty()) return {};
  // model is a member rather than a local variable, so without the move it would be copied.
  return std::move(r.model);
}

B3dModel readB3D(const std::vector<std::uint8_t>& bytes) {
  return readB3D(bytes.data(), bytes.size());
}

B3dModel readB3DFile(const std::string& path) {
  auto bytes = readAllBytes(path);
  if (!bytes) return {};
  return readB3D(bytes->data(), bytes->size());
}

bool writeB3D(std::vector<std::uint8_t>& out, const B3dModel& m) {
  // Happens before the check, so out is empty after a refusal.
  out.clear();
  if (!writable(m)) return false;
  Writer w{out};
  std::size_t bb3d = w.open("BB3D");
  w.i32(1);

  // One texture table entry per distinct texture, in first-use order.
  std::vector<B3dTexture> table;
  std::size_t maxLayers = 0;
  for (const B3dBrush& b : m.brushes) {
    maxLayers = std::max(maxLayers, b.textures.size());
    for (const B3dTexture& t : b.textures)
      if (std::find(table.begin(), table.end(), t) == table.end()) table.push_back(t);
  }
  if (!table.empty()) {
    std::size_t at = w.open("TEXS");
    for (const B3dTexture& t : table) {
      w.str(t.file);
      w.i32(t.flags);
      w.i32(t.blend);
      w.f32(t.x), w.f32(t.y), w.f32(t.scaleX), w.f32(t.scaleY), w.f32(t.rotation);
    }
    w.close(at);
  }
  if (!m.brushes.empty()) {
    std::size_t at = w.open("BRUS");
    // The layer count is shared by the whole chunk, so brushes with fewer textures are padded with
    // -1: with counts 1 and 3, the first writes its id, -1, -1. brus drops the padding again.
    w.i32(std::int32_t(maxLayers));
    for (const B3dBrush& b : m.brushes) {
      w.str(b.name);
      w.f32(b.r), w.f32(b.g), w.f32(b.b), w.f32(b.a);
      w.f32(b.shininess);
      w.i32(b.blend);
      w.i32(b.fx);
      for (std::size_t i = 0; i < maxLayers; ++i) {
        int id = -1;
        if (i < b.textures.size())
          id = int(std::find(table.begin(), table.end(), b.textures[i]) - table.begin());
        w.i32(id);
      }
    }
    w.close(at);
  }

  std::size_t node = w.open("NODE");
  w.str("ROOT");
  // Position 0, scale 1 and the unit quaternion: this reads back as an exact identity, so vertices
  // keep their values.
  for (float f : {0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f}) w.f32(f);
  std::size_t mesh = w.open("MESH");
  // No mesh brush, so a surface written with brush -1 also reads back as -1.
  w.i32(-1);
  std::size_t vrts = w.open("VRTS");
  int flags = (m.hasNormals ? 1 : 0) | (m.hasColors ? 2 : 0);
  w.i32(flags);
  w.i32(m.uvSets);
  w.i32(m.uvSets ? m.uvSize : 0);
  for (const B3dSurface& s : m.surfaces) {
    for (const B3dVertex& v : s.vertices) {
      w.f32(v.x), w.f32(v.y), w.f32(v.z);
      if (flags & 1) w.f32(v.nx), w.f32(v.ny), w.f32(v.nz);
      if (flags & 2) w.f32(v.r), w.f32(v.g), w.f32(v.b), w.f32(v.a);
      for (int set = 0; set < m.uvSets; ++set) {
        w.f32(set == 0 ? v.u0 : v.u1);
        w.f32(set == 0 ? v.v0 : v.v1);
        // Fills each set up to the declared size; otherwise the vertex stride would not match the
        // header.
        for (int k = 2; k < m.uvSize; ++k) w.f32(0);
      }
    }
  }
  w.close(vrts);
  // Indices are local to a surface but the file has one vertex list, so they are shifted by the
  // vertices before it: after a first surface of 4, index 2 is written as 6. Surfaces must be
  // visited in the same order as in the vertex loop.
  std::uint32_t base = 0;
  for (const B3dSurface& s : m.surfaces) {
    std::size_t tris = w.open("TRIS");
    w.i32(s.brush);
    for (const B3dTriangle& t : s.triangles)
      for (std::uint32_t i : t.v) w.i32(std::int32_t(base + i));
    w.close(tris);
    base += std::uint32_t(s.vertices.size());
  }
  w.close(mesh);
  w.close(node);
  w.close(bb3d);
  return true;
}

bool writeB3D(const std::string& path, const B3dModel& m) {
  std::vector<std::uint8_t> bytes;
  // The bytes are built before the file is opened, so a refused model leaves an existing file as
  // it was.
  if (!writeB3D(bytes, m)) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Flushing here makes a failed buffered write show in the result; the destructor would swallow
  // it.
  return bool(f.flush());
}
