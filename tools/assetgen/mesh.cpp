/*
 * Builds triangle meshes out of simple shapes and packs them into a model. A caller first gets a
 * surface index from surface(), then passes it to the shape methods, which work in local
 * coordinates and end in one of the two triangle() overloads. Those place the corners with the
 * current transform t_, so transform calls affect only shapes added after them. Each triangle is
 * turned to face away from an inside point its shape supplies, which frees the shapes from
 * tracking winding. model() finally merges equal corners and copies the result out, leaving the
 * builder unchanged.
 */
#include "tools/assetgen/mesh.h"

#include <cmath>
#include <map>
#include <tuple>

namespace assetgen {

// Adds one brush and one surface together, so both lists stay the same length and the returned
// index fits either. Blend is 3 for Glow and 1 otherwise; fx is 0 for Lit, 33 (1 | 32) for Glow
// and 1 for the rest.
int MeshBuilder::surface(Color c, Finish finish, float shininess) {
  B3dBrush b;
  b.r = c.r;
  b.g = c.g;
  b.b = c.b;
  b.a = c.a;
  b.shininess = shininess;
  b.blend = finish == Finish::Glow ? 3 : 1;
  b.fx = finish == Finish::Lit ? 0 : 1;
  if (finish == Finish::Glow) b.fx |= 32;
  brushes_.push_back(b);
  B3dSurface s;
  s.brush = static_cast<int>(brushes_.size()) - 1;
  surfaces_.push_back(s);
  return static_cast<int>(surfaces_.size()) - 1;
}

void MeshBuilder::push() {
  stack_.push_back(t_);
}
// Needs an earlier push() that is still unmatched; the stack is not checked for being empty.
void MeshBuilder::pop() {
  t_ = stack_.back();
  stack_.pop_back();
}

void MeshBuilder::compose(const Affine& a) {
  // t_ = t_ * a: the new transform applies first.
  Affine r;
  // The matrices are 3 by 4 with an implied last row of 0 0 0 1, so only column 3 picks up the old
  // translation. After translate by 5 in x and then scale by 2, a point at x = 1 lands at 2 * 1 +
  // 5 = 7. The result goes to r first because t_ is still being read.
  for (int row = 0; row < 3; row++) {
    for (int col = 0; col < 4; col++) {
      float v = col == 3 ? t_.m[row * 4 + 3] : 0.0f;
      for (int k = 0; k < 3; k++) v += t_.m[row * 4 + k] * a.m[k * 4 + col];
      r.m[row * 4 + col] = v;
    }
  }
  t_ = r;
}

void MeshBuilder::translate(Vec3 v) {
  Affine a;
  a.m[3] = v.x;
  a.m[7] = v.y;
  a.m[11] = v.z;
  compose(a);
}

void MeshBuilder::scale(Vec3 s) {
  Affine a;
  a.m[0] = s.x;
  a.m[5] = s.y;
  a.m[10] = s.z;
  compose(a);
}

// Turns the `from` axis toward the `to` axis. With the scene kit's senses: roll turns +x toward +y,
// pitch +z toward -y (y toward z), yaw +z toward -x (x toward z).
void MeshBuilder::rotatePlane(int from, int to, float deg) {
  float c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  Affine a;
  // Only the four entries of the turning plane are set; the third axis relies on a new Affine
  // being the identity. For from 0, to 1 and 90 degrees, (1, 0, 0) becomes (0, 1, 0).
  a.m[from * 4 + from] = c;
  a.m[from * 4 + to] = -s;
  a.m[to * 4 + from] = s;
  a.m[to * 4 + to] = c;
  compose(a);
}
void MeshBuilder::rotateZ(float deg) {
  rotatePlane(0, 1, deg);
}
void MeshBuilder::rotateX(float deg) {
  rotatePlane(1, 2, deg);
}
void MeshBuilder::rotateY(float deg) {
  rotatePlane(0, 2, deg);
}

Vec3 MeshBuilder::apply(Vec3 p) const {
  const float* m = t_.m;
  return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
          m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Vec3 MeshBuilder::applyDir(Vec3 n) const {
  // Inverse transpose of the linear part, up to scale: the cofactor matrix.
  const float* m = t_.m;
  float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
  float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
  float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
  float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
  return normalize(Vec3{c00 * n.x + c10 * n.y + c20 * n.z, c01 * n.x + c11 * n.y + c21 * n.z,
                        c02 * n.x + c12 * n.y + c22 * n.z});
}

static B3dVertex vertex(Vec3 p, Vec3 n) {
  B3dVertex v;
  v.x = p.x;
  v.y = p.y;
  v.z = p.z;
  v.nx = n.x;
  v.ny = n.y;
  v.nz = n.z;
  // UVs are a flat projection along z of the already transformed position: x from -1 to 1 gives u
  // from 0 to 1, and y from 1 down to -1 gives v from 0 to 1.
  v.u0 = p.x * 0.5f + 0.5f;
  v.v0 = 0.5f - p.y * 0.5f;
  return v;
}

// Flat version: the three corners share the face normal. The inside point is given in local space
// and transformed like the corners, so the facing is decided after the transform and a mirroring
// scale cannot turn the shape inside out.
void MeshBuilder::triangle(int s, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 wa = apply(a), wb = apply(b), wc = apply(c), wi = apply(inside);
  Vec3 n = cross(wb - wa, wc - wa);
  // The cross product is twice the triangle's area. Collapsed triangles are dropped here, before
  // normalizing would divide by almost nothing.
  if (length(n) < 1e-12f) return;
  Vec3 centroid = (wa + wb + wc) * (1.0f / 3);
  // A negative dot product means the normal points toward the inside, so two corners trade places
  // and the normal flips with them.
  if (dot(n, centroid - wi) < 0) {
    std::swap(wb, wc);
    n = n * -1.0f;
  }
  n = normalize(n);
  B3dSurface& surf = surfaces_[s];
  std::uint32_t base = static_cast<std::uint32_t>(surf.vertices.size());
  surf.vertices.push_back(vertex(wa, n));
  surf.vertices.push_back(vertex(wb, n));
  surf.vertices.push_back(vertex(wc, n));
  surf.triangles.push_back(B3dTriangle{{base, base + 1, base + 2}});
}

void MeshBuilder::triangle(int s, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc, Vec3 inside) {
  Vec3 wa = apply(a), wb = apply(b), wc = apply(c), wi = apply(inside);
  Vec3 n = cross(wb - wa, wc - wa);
  if (length(n) < 1e-12f) return;
  Vec3 wna = applyDir(na), wnb = applyDir(nb), wnc = applyDir(nc);
  Vec3 centroid = (wa + wb + wc) * (1.0f / 3);
  if (dot(n, centroid - wi) < 0) {
    std::swap(wb, wc);
    // The normals must trade places with their corners, or each would end up on the wrong vertex.
    std::swap(wnb, wnc);
  }
  B3dSurface& surf = surfaces_[s];
  std::uint32_t base = static_cast<std::uint32_t>(surf.vertices.size());
  surf.vertices.push_back(vertex(wa, wna));
  surf.vertices.push_back(vertex(wb, wnb));
  surf.vertices.push_back(vertex(wc, wnc));
  surf.triangles.push_back(B3dTriangle{{base, base + 1, base + 2}});
}

// Corners must run around the outline, since the split is along a to c. Each half finds its own
// facing.
void MeshBuilder::quad(int s, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  triangle(s, a, b, c, inside);
  triangle(s, a, c, d, inside);
}

void MeshBuilder::box(int s, Vec3 c, Vec3 h) {
  Vec3 p[8];
  // The bits of i choose the sign per axis: 1 for x, 2 for y, 4 for z. Corner 5 is thus +x, -y,
  // +z. In the face table, neighbouring entries differ in one bit, which keeps the corners in
  // outline order.
  for (int i = 0; i < 8; i++)
    p[i] = Vec3{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) quad(s, p[f[0]], p[f[1]], p[f[2]], p[f[3]], c);
}

// The plain average of the corners, not weighted by area.
static Vec2 centroidOf(const std::vector<Vec2>& poly) {
  Vec2 c{0, 0};
  for (Vec2 p : poly) c = c + p;
  return c * (1.0f / poly.size());
}

// The front outline at z0 is shrunk toward the centre by inset: 1 gives straight sides, 0.8 a
// sloped edge. Both caps are fans from the centre, so a concave outline such as a star works only
// if the centre sees each edge directly.
void MeshBuilder::prism(int s, const std::vector<Vec2>& poly, float z0, float z1, float inset) {
  Vec2 c = centroidOf(poly);
  Vec3 inside{c.x, c.y, (z0 + z1) / 2};
  const std::size_t n = poly.size();
  auto front = [&](std::size_t i) {
    Vec2 p = c + (poly[i % n] - c) * inset;
    return Vec3{p.x, p.y, z0};
  };
  auto back = [&](std::size_t i) { return Vec3{poly[i % n].x, poly[i % n].y, z1}; };
  for (std::size_t i = 0; i < n; i++) {
    triangle(s, Vec3{c.x, c.y, z0}, front(i), front(i + 1), inside);
    triangle(s, Vec3{c.x, c.y, z1}, back(i), back(i + 1), inside);
    quad(s, front(i), front(i + 1), back(i + 1), back(i), inside);
  }
}

void MeshBuilder::bipyramid(int s, const std::vector<Vec2>& poly, float zFront, float zBack) {
  Vec2 c = centroidOf(poly);
  // The outline lies at z = 0, so this point is between the two tips when they are on opposite
  // sides.
  Vec3 inside{c.x, c.y, 0};
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; i++) {
    Vec3 a{poly[i].x, poly[i].y, 0}, b{poly[(i + 1) % n].x, poly[(i + 1) % n].y, 0};
    triangle(s, Vec3{c.x, c.y, zFront}, a, b, inside);
    triangle(s, Vec3{c.x, c.y, zBack}, a, b, inside);
  }
}

void MeshBuilder::cylinder(int s, float r0, float r1, float z0, float z1, int segments) {
  Vec3 inside{0, 0, (z0 + z1) / 2};
  for (int i = 0; i < segments; i++) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    Vec3 p0{r0 * std::cos(a0), r0 * std::sin(a0), z0}, p1{r0 * std::cos(a1), r0 * std::sin(a1), z0};
    Vec3 q0{r1 * std::cos(a0), r1 * std::sin(a0), z1}, q1{r1 * std::cos(a1), r1 * std::sin(a1), z1};
    // A zero radius turns that end into a point, which needs no cap and makes one of the two side
    // triangles collapse, so both are skipped. Six segments give 24 triangles with two positive
    // radii and 12 for a cone.
    if (r0 > 0) triangle(s, Vec3{0, 0, z0}, p0, p1, inside);
    if (r1 > 0) triangle(s, Vec3{0, 0, z1}, q0, q1, inside);
    if (r0 > 0) triangle(s, p0, p1, q1, inside);
    if (r1 > 0) triangle(s, p0, q1, q0, inside);
  }
}

void MeshBuilder::strut(int s, Vec3 a, Vec3 b, float r0, float r1, int sides) {
  Vec3 axis = b - a;
  float len = length(axis);
  // Too short to have a direction. Returning before push() keeps the stack balanced.
  if (len < 1e-6f) return;
  Vec3 dir = axis * (1.0f / len);
  // A frame around the axis: rotate local z onto dir.
  push();
  translate(a);
  float yaw = std::atan2(-dir.x, dir.z) * 180 / kPi;                             // +z toward -x
  // The clamp keeps a rounding error just past 1 from making asin return NaN.
  float pitch = -std::asin(std::max(-1.0f, std::min(1.0f, dir.y))) * 180 / kPi;  // +z toward -y
  // The later call acts on the points first: pitch lifts the z axis, then yaw swings it round. For
  // a direction of +x, yaw is -90 and pitch 0; for +y, yaw is 0 and pitch -90.
  rotateY(yaw);
  rotateX(pitch);
  cylinder(s, r0, r1, 0, len, sides);
  pop();
}

// Rings run from the +y pole to the -y pole, and the unit direction from at() doubles as the
// smooth normal.
void MeshBuilder::sphere(int s, Vec3 c, float r, int segments, int rings, bool smooth) {
  auto at = [&](int i, int j) {
    float th = kPi * j / rings, ph = 2 * kPi * i / segments;
    return Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
  };
  for (int j = 0; j < rings; j++)
    for (int i = 0; i < segments; i++) {
      Vec3 n00 = at(i, j), n10 = at(i + 1, j), n01 = at(i, j + 1), n11 = at(i + 1, j + 1);
      Vec3 p00 = c + n00 * r, p10 = c + n10 * r, p01 = c + n01 * r, p11 = c + n11 * r;
      if (smooth) {
        // At the poles two corners of one triangle coincide, so it is left out explicitly;
        // rounding could otherwise leave a sliver. With 8 segments and 4 rings this gives 8 * (2 *
        // 4 - 2) = 48 triangles.
        if (j > 0) triangle(s, p00, p10, p11, n00, n10, n11, c);
        if (j < rings - 1) triangle(s, p00, p11, p01, n00, n11, n01, c);
      } else {
        if (j > 0) triangle(s, p00, p10, p11, c);
        if (j < rings - 1) triangle(s, p00, p11, p01, c);
      }
    }
}

void MeshBuilder::torus(int s, float major, float minor, int segments, int sides, bool smooth) {
  for (int i = 0; i < segments; i++)
    for (int j = 0; j < sides; j++) {
      auto at = [&](int a, int b, Vec3& n) {
        float u = 2 * kPi * a / segments, v = 2 * kPi * b / sides;
        Vec3 ring{std::cos(u) * major, std::sin(u) * major, 0};
        n = Vec3{std::cos(u) * std::cos(v), std::sin(u) * std::cos(v), std::sin(v)};
        return ring + n * minor;
      };
      Vec3 n00, n10, n01, n11;
      Vec3 p00 = at(i, j, n00), p10 = at(i + 1, j, n10), p01 = at(i, j + 1, n01), p11 = at(i + 1, j + 1, n11);
      // The torus centre lies outside the tube, so the inside point is taken on the tube's centre
      // line, halfway along this segment. With 8 segments, the first one uses 22.5 degrees.
      float um = 2 * kPi * (i + 0.5f) / segments;
      Vec3 inside{std::cos(um) * major, std::sin(um) * major, 0};
      if (smooth) {
        triangle(s, p00, p10, p11, n00, n10, n11, inside);
        triangle(s, p00, p11, p01, n00, n11, n01, inside);
      } else {
        quad(s, p00, p10, p11, p01, inside);
      }
    }
}

// Corners that agree in place, normal and UV become one vertex: the renderer moves, lights and sends
// each vertex once, however many triangles use it. Values are compared on a fine grid so that the
// seams of closed shapes, which land a rounding error apart, join too.
static B3dSurface welded(const B3dSurface& s) {
  using Key = std::tuple<long, long, long, long, long, long, long, long>;
  // Rounds to the nearest grid step: 0.123451 and 0.123454 both become 12345 at a step of 1e-5.
  // Normals are in the key, so hard edges between flat faces stay separate.
  auto grid = [](float v, float step) { return std::lround(v / step); };
  std::map<Key, std::uint32_t> index;
  std::vector<std::uint32_t> remap(s.vertices.size());
  B3dSurface out;
  out.brush = s.brush;
  for (std::size_t i = 0; i < s.vertices.size(); i++) {
    const B3dVertex& v = s.vertices[i];
    Key k{grid(v.x, 1e-5f),  grid(v.y, 1e-5f),  grid(v.z, 1e-5f),  grid(v.nx, 1e-4f),
          grid(v.ny, 1e-4f), grid(v.nz, 1e-4f), grid(v.u0, 1e-5f), grid(v.v0, 1e-5f)};
    // Offers the next free output index, which is used only if the key is new. Keys A, B, A give a
    // remap of 0, 1, 0, and the first vertex seen supplies the stored values.
    auto [it, added] = index.try_emplace(k, static_cast<std::uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    remap[i] = it->second;
  }
  for (const B3dTriangle& t : s.triangles) {
    B3dTriangle w{{remap[t.v[0]], remap[t.v[1]], remap[t.v[2]]}};
    // Joining corners can collapse a tiny triangle to a line or point, so it is dropped.
    if (w.v[0] == w.v[1] || w.v[1] == w.v[2] || w.v[0] == w.v[2]) continue;
    out.triangles.push_back(w);
  }
  return out;
}

B3dModel MeshBuilder::model() const {
  B3dModel m;
  // Brushes are copied whole, even those of empty surfaces, because surfaces refer to them by
  // position. Skipping an empty surface can therefore shift later surfaces without breaking their
  // brush index.
  m.brushes = brushes_;
  for (const B3dSurface& s : surfaces_)
    if (!s.triangles.empty()) m.surfaces.push_back(welded(s));
  m.hasNormals = true;
  m.hasColors = false;
  m.uvSets = 1;
  m.uvSize = 2;
  return m;
}

// Counts before welding, so the finished model may hold fewer.
int MeshBuilder::triangleCount() const {
  int n = 0;
  for (const B3dSurface& s : surfaces_) n += static_cast<int>(s.triangles.size());
  return n;
}

// The first corner sits at turnDegrees and the rest follow from +x toward +y: n = 4 with a turn of
// 45 gives 45, 135, 225 and 315 degrees.
std::vector<Vec2> regularPolygon(int n, float r, float turnDegrees) {
  std::vector<Vec2> v;
  for (int i = 0; i < n; i++) {
    float a = (turnDegrees + 360.0f * i / n) * kPi / 180;
    v.push_back(Vec2{r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

std::vector<Vec2> starPoints(int points, float outer, float inner, float turnDegrees) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; i++) {
    // Half the spacing between tips, since outer and inner corners alternate, starting with an
    // outer one. Five points give 10 corners, 36 degrees apart.
    float a = (turnDegrees + 180.0f * i / points) * kPi / 180;
    float r = (i % 2) ? inner : outer;
    v.push_back(Vec2{r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

}  // namespace assetgen
