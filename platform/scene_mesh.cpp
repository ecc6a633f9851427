// Meshes: loading B3D models, built-in shapes, flipping, and geometry shared between copies.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/scene.h"
#include "platform/scene_internal.h"
#include "platform/stream.h"

using namespace scene_detail;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Gives null both for a handle that rec rejects and for an entity of another kind, so callers need
// only one check before touching the geometry.
EntityRec* mesh(Entity e) {
  EntityRec* r = rec(e);
  return (r && r->d.kind == EntityKind::Mesh) ? r : nullptr;
}

// Keeps the trailing separator so a file name can be appended directly: "models/car.b3d" gives
// "models/". A path without a separator gives an empty string.
std::string folderOf(const std::string& path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string baseName(const std::string& path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Texture names in models are relative to the model's folder; tools often leave a foreign folder on
// them, so the bare name beside the model is tried too.
Texture loadBrushTexture(const std::string& modelPath, const B3dTexture& t) {
  std::string folder = folderOf(modelPath);
  std::string name = t.file;
  std::replace(name.begin(), name.end(), '\\', '/');
  // The candidates run from most to least specific. For "models/car.b3d" and "C:\art\skin.png"
  // they are "models/C:/art/skin.png", "models/skin.png" and "C:/art/skin.png".
  for (const std::string& candidate : {folder + name, folder + baseName(name), name}) {
    if (!fileReadable(candidate)) continue;
    int flags = t.flags;
    World& w = world();
    // A live texture with the same path and flags is handed out again instead of loading the file
    // twice. The flags must match too, because they change how the texture is drawn.
    for (std::uint32_t s = 1; s < w.textures.size(); ++s) {
      const TextureRec& tr = w.textures[s];
      if (tr.alive && tr.path == candidate && tr.flags == flags) return Texture(s, tr.gen);
    }
    // A file that is readable but fails to load does not end the search; the next candidate is
    // tried.
    if (Texture tex = LoadTexture(candidate, flags)) return tex;
  }
  return {};
}

// Every triangle faces away from the centre (front faces clockwise as seen from outside).
void faceOutward(B3dSurface& s) {
  for (B3dTriangle& t : s.triangles) {
    const B3dVertex& a = s.vertices[t.v[0]];
    const B3dVertex& b = s.vertices[t.v[1]];
    const B3dVertex& c = s.vertices[t.v[2]];
    float nx, ny, nz;
    triangleNormal(a, b, c, nx, ny, nz);
    // The sum of the corners is three times the triangle's centre, and only the sign of the dot
    // product matters, so there is no division. The test takes the origin as the shape's centre,
    // which suits the sphere and cube built here.
    float cx = a.x + b.x + c.x, cy = a.y + b.y + c.y, cz = a.z + b.z + c.z;
    if (nx * cx + ny * cy + nz * cz < 0) std::swap(t.v[1], t.v[2]);
  }
}

// Models often repeat a vertex once per triangle; the software renderer pays per vertex sent, so
// exact repeats (every attribute equal) become one.
void weldVertices(B3dSurface& s) {
  // Keys point into s.vertices instead of copying it, so that vector must stay untouched while
  // lookups go on. Comparison is by bytes: 0.0 and -0.0 count as different and simply stay
  // unwelded.
  struct Key {
    const B3dVertex* v;
    bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof(B3dVertex)) == 0; }
  };
  struct Hash {
    // Hashes the same bytes that operator== compares, so equal vertices get equal hashes.
    std::size_t operator()(const Key& k) const {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(k.v);
      std::size_t h = 1469598103934665603ull;
      for (std::size_t i = 0; i < sizeof(B3dVertex); ++i) h = (h ^ p[i]) * 1099511628211ull;
      return h;
    }
  };
  std::unordered_map<Key, std::uint32_t, Hash> seen;
  seen.reserve(s.vertices.size());
  std::vector<std::uint32_t> remap(s.vertices.size());
  std::vector<B3dVertex> kept;
  kept.reserve(s.vertices.size());
  for (std::size_t i = 0; i < s.vertices.size(); ++i) {
    // The value offered is the index the vertex would take in kept; a repeat gets the index of its
    // first occurrence instead. Vertices A, B, A, C give remap 0, 1, 0, 2 and kept A, B, C.
    auto [it, fresh] = seen.try_emplace(Key{&s.vertices[i]}, std::uint32_t(kept.size()));
    if (fresh) kept.push_back(s.vertices[i]);
    remap[i] = it->second;
  }
  // With no repeats, remap is the identity and the triangles are already right.
  if (kept.size() == s.vertices.size()) return;
  for (B3dTriangle& t : s.triangles)
    for (std::uint32_t& i : t.v) i = remap[i];
  s.vertices = std::move(kept);
}

// Loaded and built-in meshes both end here, so the culling radius is set before the entity can be
// drawn.
Entity meshFrom(std::shared_ptr<Geometry> g, Entity parent) {
  Entity e = createEntity(EntityKind::Mesh, parent);
  g->updateBounds();
  rec(e)->geom = std::move(g);
  return e;
}

}  // namespace

// The radius is measured from the model's origin, not from the middle of its vertices, because the
// renderer centres the culling sphere on the entity's position. Squares are compared and one root
// is taken at the end: a cube corner at (1, 1, 1) gives about 1.732. A model without vertices gets
// 0.
void scene_detail::Geometry::updateBounds() {
  float r2 = 0;
  for (const B3dSurface& s : model.surfaces)
    for (const B3dVertex& v : s.vertices) r2 = std::max(r2, v.x * v.x + v.y * v.y + v.z * v.z);
  radius = std::sqrt(r2);
}

Entity LoadMesh(const std::string& path, Entity parent) {
  auto g = std::make_shared<Geometry>();
  g->model = readB3DFile(path);
  for (B3dSurface& s : g->model.surfaces) weldVertices(s);
  // Kept parallel to the brushes, so one brush index serves both arrays when a surface's look is
  // resolved.
  g->brushTextures.resize(g->model.brushes.size());
  for (std::size_t b = 0; b < g->model.brushes.size(); ++b) {
    const auto& layers = g->model.brushes[b].textures;
    // Each brush has eight texture slots, and further layers are ignored.
    for (std::size_t i = 0; i < layers.size() && i < 8; ++i)
      g->brushTextures[b][i] = loadBrushTexture(path, layers[i]);
  }
  return meshFrom(std::move(g), parent);
}

// Builds a unit sphere as a grid of rings from pole to pole. With 8 segments there are 8 rings of
// 16 steps, so 9 * 17 = 153 vertices and 224 triangles. Segment counts outside 2 to 100 are
// clamped.
Entity CreateSphere(int segments, Entity parent) {
  int rings = std::clamp(segments, 2, 100);
  int around = rings * 2;
  auto g = std::make_shared<Geometry>();
  B3dSurface s;
  for (int i = 0; i <= rings; ++i) {
    float theta = kPi * float(i) / float(rings);
    // The last column repeats the first one's position with u = 1 instead of 0; sharing one column
    // would squeeze the whole texture backwards into the last strip.
    for (int j = 0; j <= around; ++j) {
      float phi = 2 * kPi * float(j) / float(around);
      B3dVertex v;
      v.x = std::sin(theta) * std::cos(phi);
      v.y = std::cos(theta);
      v.z = std::sin(theta) * std::sin(phi);
      v.nx = v.x, v.ny = v.y, v.nz = v.z;
      v.u0 = v.u1 = float(j) / float(around);
      v.v0 = v.v1 = float(i) / float(rings);
      s.vertices.push_back(v);
    }
  }
  auto at = [&](int i, int j) { return std::uint32_t(i * (around + 1) + j); };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < around; ++j) {
      // In the first ring the two upper corners of a quad meet at the pole, and in the last ring
      // the two lower ones do. The triangle that would have no area is left out there.
      if (i != 0) s.triangles.push_back({{at(i, j), at(i, j + 1), at(i + 1, j + 1)}});
      if (i != rings - 1) s.triangles.push_back({{at(i, j), at(i + 1, j + 1), at(i + 1, j)}});
    }
  }
  faceOutward(s);
  g->model.surfaces.push_back(std::move(s));
  return meshFrom(std::move(g), parent);
}

// Makes a cube from -1 to 1 on each axis. Corners are not shared between faces, since each face
// needs its own normal and texture coordinates: 24 vertices and 12 triangles.
Entity CreateCube(Entity parent) {
  auto g = std::make_shared<Geometry>();
  B3dSurface s;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      std::uint32_t base = std::uint32_t(s.vertices.size());
      for (int k = 0; k < 4; ++k) {
        // Corners k = 0 to 3 go round the face as (-1, 1), (1, 1), (1, -1), (-1, -1), so the two
        // triangles below split it along the diagonal from 0 to 2.
        float a = (k == 0 || k == 3) ? -1.f : 1.f, b = (k < 2) ? 1.f : -1.f;
        float p[3];
        p[axis] = float(sign);
        p[(axis + 1) % 3] = a;
        p[(axis + 2) % 3] = b;
        B3dVertex v;
        v.x = p[0], v.y = p[1], v.z = p[2];
        float n[3] = {0, 0, 0};
        n[axis] = float(sign);
        v.nx = n[0], v.ny = n[1], v.nz = n[2];
        v.u0 = v.u1 = (a + 1) / 2;
        v.v0 = v.v1 = (1 - b) / 2;
        s.vertices.push_back(v);
      }
      s.triangles.push_back({{base, base + 1, base + 2}});
      s.triangles.push_back({{base, base + 2, base + 3}});
    }
  }
  // Opposite faces were built with the same corner order, so one of each pair winds the wrong way
  // until this call.
  faceOutward(s);
  g->model.surfaces.push_back(std::move(s));
  return meshFrom(std::move(g), parent);
}

// Turns a mesh inside out for this entity alone, detaching it from shared geometry first.
void FlipMesh(Entity e) {
  EntityRec* r = mesh(e);
  if (!r || !r->geom) return;
  if (r->geom.use_count() > 1) {
    // Copies share geometry until one of them changes it.
    auto own = std::make_shared<Geometry>();
    // The GL buffers are deliberately not copied: both destructors would otherwise delete the same
    // names. The new geometry gets its own on its first draw.
    own->model = r->geom->model;
    own->brushTextures = r->geom->brushTextures;
    own->radius = r->geom->radius;
    r->geom = std::move(own);
  } else {
    // A sole owner is edited in place, so surfaceBuffers has to be told that its uploaded data is
    // stale.
    r->geom->changed = true;
  }
  for (B3dSurface& s : r->geom->model.surfaces) {
    // Winding and normals are reversed together; changing only one would leave the visible side
    // lit as if it faced away.
    for (B3dTriangle& t : s.triangles) std::swap(t.v[1], t.v[2]);
    for (B3dVertex& v : s.vertices) v.nx = -v.nx, v.ny = -v.ny, v.nz = -v.nz;
  }
}

int CountSurfaces(Entity e) {
  EntityRec* r = mesh(e);
  return (r && r->geom) ? int(r->geom->model.surfaces.size()) : 0;
}

// Counts vertices as stored, so after LoadMesh has welded repeats the total can be lower than in
// the model file. Anything that is not a mesh counts as 0.
int CountVertices(Entity e) {
  EntityRec* r = mesh(e);
  int n = 0;
  if (r && r->geom)
    for (const B3dSurface& s : r->geom->model.surfaces) n += int(s.vertices.size());
  return n;
}

int CountTriangles(Entity e) {
  EntityRec* r = mesh(e);
  int n = 0;
  if (r && r->geom)
    for (const B3dSurface& s : r->geom->model.surfaces) n += int(s.triangles.size());
  return n;
}

// The pointer is borrowed from the entity's geometry and does not keep it alive. FlipMesh may give
// the entity a different geometry, so fetch it again after such a call.
const B3dModel* entityModel(Entity e) {
  EntityRec* r = mesh(e);
  return (r && r->geom) ? &r->geom->model : nullptr;
}
