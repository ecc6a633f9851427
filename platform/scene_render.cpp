// Drawing the world on OpenGL 1.x fixed function, and the 2D stretch over it.
#include <GL/glew.h>
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/scene.h"
#include "platform/scene_internal.h"

namespace scene_detail {

namespace {
// Starts at 1 so that records whose generation begins at 0 count as stale and are set up on first
// use.
unsigned int g_generation = 1;
// The last context seen, kept only to be compared with the current one.
void* g_context = nullptr;
}  // namespace

bool glReady() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

// GL names are stored with the generation they were made in. A different value now means that they
// belong to an earlier context and must be neither used nor deleted.
unsigned int glGeneration() {
  return g_generation;
}

// Call this before drawing. It notices a changed context and starts a new generation, which makes
// buffers and cached limits get rebuilt when next needed. False means that no context is current.
bool syncContext() {
  void* ctx = SDL_GL_GetCurrentContext();
  if (!ctx) return false;
  if (ctx != g_context) {
    // The allocator setting belongs to the process, not to the context, so it is made only once.
    static bool heapKept = false;
    if (!heapKept) {
      // Mesa's software renderer frees and re-allocates megabytes of bin memory every frame; with
      // glibc's default trim threshold each frame hands it back to the kernel and faults it in
      // again, which costs more than drawing small meshes.
      mallopt(M_TRIM_THRESHOLD, 64 << 20);
      heapKept = true;
    }
    g_context = ctx;
    ++g_generation;
  }
  return true;
}

namespace {

// The surface's triangles into the bound index buffer, as Index values.
template <class Index>
void uploadIndices(const B3dSurface& s) {
  // The caller must pick an Index wide enough for the vertex count, since larger values would be
  // cut off by the cast.
  std::vector<Index> idx;
  idx.reserve(s.triangles.size() * 3);
  for (const B3dTriangle& t : s.triangles)
    for (std::uint32_t i : t.v) idx.push_back(Index(i));
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(Index)), idx.data(), GL_STATIC_DRAW);
}

void upload(const B3dSurface& s, SurfaceBuffers& b) {
  // Existing names are kept and given new contents, so a changed mesh reuses its buffers.
  if (!b.vertices) glGenBuffers(1, &b.vertices);
  if (!b.indices) glGenBuffers(1, &b.indices);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(B3dVertex)), s.vertices.data(),
               GL_STATIC_DRAW);
  b.vertexCount = int(s.vertices.size());
  b.indexCount = int(s.triangles.size() * 3);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
  // 0x10000 is 65536 vertices, whose highest index, 65535, still fits in 16 bits. One vertex more
  // needs 32-bit indices.
  const bool small = s.vertices.size() <= 0x10000;
  if (small)
    uploadIndices<std::uint16_t>(s);
  else
    uploadIndices<std::uint32_t>(s);
  b.indexType = small ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
}

}  // namespace

// Uploads on demand. If the generation, the surface count and the changed flag all agree, the
// stored entry is returned at once; otherwise every surface of the mesh is uploaded again. The
// surface index must be in range, and the pointer holds only until the next rebuild.
const SurfaceBuffers* surfaceBuffers(Geometry& g, std::size_t surface) {
  if (!glReady()) return nullptr;
  if (g.buffersGeneration != glGeneration()) {
    g.buffers.clear();  // names made on an older context went with it
  } else if (!g.changed && g.buffers.size() == g.model.surfaces.size()) {
    return &g.buffers[surface];
  }
  // Uploading rebinds GL_ARRAY_BUFFER, but the draw code may skip pointAt's bind when its cache
  // says the buffer is current and then set texture pointers against that binding. So the old one
  // is put back. The index buffer binding is not restored; drawItem binds its own just before
  // drawing.
  GLint bound = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  g.buffers.resize(g.model.surfaces.size());
  for (std::size_t k = 0; k < g.buffers.size(); ++k) upload(g.model.surfaces[k], g.buffers[k]);
  glBindBuffer(GL_ARRAY_BUFFER, GLuint(bound));
  g.buffersGeneration = glGeneration();
  g.changed = false;
  return &g.buffers[surface];
}

Geometry::~Geometry() {
  // Names from an older generation may by now denote other objects, and GL calls need a current
  // context, so in either case nothing is deleted.
  if (buffersGeneration != glGeneration() || !glReady()) return;
  for (const SurfaceBuffers& b : buffers) {
    const GLuint names[2] = {b.vertices, b.indices};
    glDeleteBuffers(2, names);
  }
}

}  // namespace scene_detail

using namespace scene_detail;

namespace {

// How one surface of one entity looks: the entity's settings over its brush's.
struct Look {
  // Colour and alpha are already multiplied with the brush and clamped to 0 to 1.
  float r, g, b, a;
  int blend;
  int fx;
  float shininess;
  // Null where neither the entity nor its brush has a texture for that layer.
  TextureRec* tex[8];
  // Decides both the pass a surface with order 0 goes into and whether blending is switched on.
  bool transparent;
  bool masked;
};

// One surface queued for drawing by the current camera. The look is stored with it, so sorting and
// drawing need not resolve it again.
struct Item {
  std::uint32_t slot;
  std::uint32_t surface;
  // Distance of the entity's origin along the camera's forward axis, and so the same for every
  // surface of one entity.
  float depth;
  std::uint64_t serial;
  int order;
  Look look;
};

struct Frame {
  // World matrices by entity slot. An entry is good only while its stamp equals tick, so raising
  // tick discards them all without touching the array.
  std::vector<Mat4> world;
  std::vector<std::uint32_t> stamp;
  std::uint32_t tick = 0;
  std::vector<Item> before, opaque, blended, after;
  std::vector<std::uint32_t> cameras, lights;
  int units = 1;
  unsigned int unitsGeneration = 0;
  // How many lights the last setup left enabled, so the next one knows which to turn off.
  int lightsOn = 0;
  // Nesting depth of begin2D calls; only the outermost pair saves and restores state.
  int depth2D = 0;
};

Frame& frame() {
  static Frame f;
  return f;
}

// Computes a matrix at most once per tick, working up through the parents first, so siblings reuse
// their parent's result. RenderWorld must have sized the arrays beforehand: resizing them later
// would break the references returned here.
const Mat4& worldOf(std::uint32_t slot) {
  Frame& f = frame();
  if (f.stamp[slot] == f.tick) return f.world[slot];
  const EntityRec& r = world().entities[slot];
  Mat4 local = localMatrix(r.d);
  if (rec(r.d.parent)) {
    // The local matrix is on the right, so a point goes through the entity's own transform before
    // its parent's.
    f.world[slot] = multiply(worldOf(r.d.parent.slot), local);
  } else {
    f.world[slot] = local;
  }
  f.stamp[slot] = f.tick;
  return f.world[slot];
}

float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// A hidden ancestor hides everything below it, so the whole parent chain is checked, starting with
// the entity itself.
bool visible(const EntityRec& r) {
  for (const EntityRec* p = &r; p; p = rec(p->d.parent))
    if (p->d.hidden) return false;
  return true;
}

Look resolve(const EntityRec& e, const Geometry& g, const B3dSurface& s) {
  // A surface whose brush index is out of range has no brush and falls back to neutral values:
  // white, opaque, no effects.
  const B3dBrush* brush =
      (s.brush >= 0 && s.brush < int(g.model.brushes.size())) ? &g.model.brushes[s.brush] : nullptr;
  Look l{};
  // Entity colours run from 0 to 255 and brush colours are factors: 128 with a brush value of 0.5
  // gives about 0.25.
  l.r = clamp01(e.d.r / 255.0f * (brush ? brush->r : 1));
  l.g = clamp01(e.d.g / 255.0f * (brush ? brush->g : 1));
  l.b = clamp01(e.d.b / 255.0f * (brush ? brush->b : 1));
  l.a = clamp01(clamp01(e.d.alpha) * (brush ? brush->a : 1));
  // Effects add up, so an entity cannot switch off one that its brush sets.
  l.fx = e.d.fx | (brush ? brush->fx : 0);
  // A blend mode set on the entity wins, then a nonzero one from the brush, then alpha blending.
  // Values out of range are turned into alpha blending on the next line.
  l.blend = e.d.blendSet ? e.d.blend : (brush && brush->blend ? brush->blend : BLEND_ALPHA);
  if (l.blend < BLEND_ALPHA || l.blend > BLEND_ADD) l.blend = BLEND_ALPHA;
  l.shininess = e.d.shininessSet ? e.d.shininess : (brush ? brush->shininess : 0);
  for (int i = 0; i < 8; ++i) {
    TextureRec* t = rec(e.d.textures[i]);
    // Chosen layer by layer: an entity texture in layer 0 replaces only that layer, and the brush
    // still supplies the others.
    if (!t && brush) t = rec(g.brushTextures[std::size_t(s.brush)][i]);
    l.tex[i] = t;
    if (t && (t->flags & TEX_ALPHA)) l.transparent = true;
    if (t && (t->flags & TEX_MASKED)) l.masked = true;
  }
  // Masked textures alone do not make a surface transparent; it stays in the opaque pass and keeps
  // writing depth.
  if (l.blend != BLEND_ALPHA || l.a < 1 || (l.fx & FX_FORCEALPHA)) l.transparent = true;
  return l;
}

// Asks for the size in pixels, which on high-density screens can be larger than the window's size.
// Without a usable window size, the current viewport is taken.
void drawableSize(int& w, int& h) {
  w = h = 0;
  if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(win, &w, &h);
  if (w <= 0 || h <= 0) {
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    w = vp[2], h = vp[3];
  }
}

void setupLights(const Mat4& view) {
  Frame& f = frame();
  World& w = world();
  glMatrixMode(GL_MODELVIEW);
  // GL transforms light positions and directions by the modelview matrix at the moment they are
  // set. With the view loaded first, world-space values can be passed as they are, and the lights
  // must be set again for each camera.
  glLoadMatrixf(view.m);
  float amb[4] = {w.ambient[0] / 255, w.ambient[1] / 255, w.ambient[2] / 255, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
  int n = 0;
  for (std::uint32_t slot : f.lights) {
    // Fixed-function GL guarantees eight lights. The list is sorted by serial, so the lowest
    // serials get them.
    if (n == 8) break;
    const EntityRec& r = w.entities[slot];
    const Mat4& m = worldOf(slot);
    GLenum id = GLenum(GL_LIGHT0 + n);
    float col[4] = {r.d.lightR / 255, r.d.lightG / 255, r.d.lightB / 255, 1};
    float zero[4] = {0, 0, 0, 1};
    // Lights shine along their own +z axis. The scale in the matrix can change the vector's
    // length, hence the normalising below, which is skipped for a zero vector.
    Vec3 dir = transformDir(m, {0, 0, 1});
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len > 0) dir = {dir.x / len, dir.y / len, dir.z / len};
    glEnable(id);
    glLightfv(id, GL_AMBIENT, zero);
    glLightfv(id, GL_DIFFUSE, col);
    glLightfv(id, GL_SPECULAR, col);
    if (r.d.lightType == LIGHT_DIRECTIONAL) {
      // The zero in w marks a direction instead of a position, so distance has no effect.
      float pos[4] = {-dir.x, -dir.y, -dir.z, 0};  // towards the light
      glLightfv(id, GL_POSITION, pos);
      glLightf(id, GL_SPOT_CUTOFF, 180);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1);
      glLightf(id, GL_LINEAR_ATTENUATION, 0);
    } else {
      float pos[4] = {m.m[12], m.m[13], m.m[14], 1};
      glLightfv(id, GL_POSITION, pos);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1);
      // Brightness falls as 1 / (1 + d / range): with a range of 100, a surface 100 units away
      // gets half. A range of zero or less means no falloff.
      glLightf(id, GL_LINEAR_ATTENUATION, r.d.lightRange > 0 ? 1 / r.d.lightRange : 0);
      if (r.d.lightType == LIGHT_SPOT) {
        float d[3] = {dir.x, dir.y, dir.z};
        glLightfv(id, GL_SPOT_DIRECTION, d);
        // GL takes the angle from the axis to the edge, half of the full cone: an outer cone of 60
        // gives 30. Apart from 180, GL accepts only 0 to 90.
        glLightf(id, GL_SPOT_CUTOFF, std::clamp(r.d.coneOuter / 2, 0.0f, 90.0f));
        glLightf(id, GL_SPOT_EXPONENT, r.d.coneInner > 0 ? 1 : 0);
      } else {
        // 180 means no cone. It must be set explicitly because this GL light may have been a spot
        // for the previous camera.
        glLightf(id, GL_SPOT_CUTOFF, 180);
      }
    }
    glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
    ++n;
  }
  // Turns off only what was left over: if three lights were on and one is used now, lights 1 and 2
  // are disabled.
  for (int i = n; i < f.lightsOn; ++i) glDisable(GLenum(GL_LIGHT0 + i));
  f.lightsOn = n;
}

// What the last draw left set, so runs of similar surfaces skip redundant GL calls.
struct UnitState {
  unsigned int name = ~0u;  // ~0u: unknown
  bool sphere = false;
  bool pointer = false;  // texture coordinate pointer set for the bound buffer
  std::size_t offset = 0;
  bool matrix = false;  // a texture matrix other than identity is loaded
};

// A shadow of the GL state. The starting values match no real setting, so the first use of each
// one issues its call. GL calls that bypass the cache make it wrong, which is why renderCamera
// resets it before drawing.
struct GLCache {
  int cull = -1, front = -1, lighting = -1, flat = -1, blend = -1, depthMask = -1, depthTest = -1,
      alphaTest = -1, colorArray = -1;
  float shininess = -1;
  unsigned int vertices = ~0u;  // the vertex buffer the pointers address; ~0u: unknown
  int active = -1, clientActive = -1;
  UnitState unit[8];
};

// A field of the vertex buffer's vertices, as the offset the pointer calls take.
const void* at(std::size_t offset) {
  return reinterpret_cast<const void*>(offset);
}

GLCache& cache() {
  static GLCache c;
  return c;
}

// The unknown value -1 equals neither 0 nor 1, so the first call after a reset reaches GL.
void toggle(GLenum cap, int& current, bool on) {
  if (current == int(on)) return;
  if (on) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
  current = int(on);
}

// GL keeps two selectors: one for texture binding, enables and matrices, the other for coordinate
// arrays. Both move together so that each call below lands on the same unit.
void selectUnit(GLCache& c, int u) {
  if (c.active != u) glActiveTexture(GLenum(GL_TEXTURE0 + u)), c.active = u;
  if (c.clientActive != u) glClientActiveTexture(GLenum(GL_TEXTURE0 + u)), c.clientActive = u;
}

// One texture layer per unit.
void bindLayers(const Look& l) {
  Frame& f = frame();
  GLCache& c = cache();
  // Layers beyond the units this context offers are dropped.
  for (int u = 0; u < f.units && u < 8; ++u) {
    UnitState& us = c.unit[u];
    TextureRec* t = l.tex[u];
    unsigned int name = t ? textureForDraw(*t) : 0;
    // A texture that yields no GL name is treated like an empty layer, so the unit does not keep
    // the previous surface's image.
    if (!name) {
      if (us.name == 0) continue;
      selectUnit(c, u);
      glDisable(GL_TEXTURE_2D);
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      if (us.matrix) {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
      }
      // A name of 0 records that the unit is known to be off, unlike ~0u, so later surfaces
      // without this layer skip it at once.
      us = UnitState{};
      us.name = 0;
      continue;
    }
    bool sphere = (t->flags & TEX_SPHEREMAP) != 0;
    // This flag selects the second set of texture coordinates in the vertex.
    std::size_t off = (t->flags & 0x10000) ? offsetof(B3dVertex, u1) : offsetof(B3dVertex, u0);
    bool transformed = t->u != 1 || t->v != 1 || t->posU != 0 || t->posV != 0 || t->rot != 0;
    if (us.name != name) {
      selectUnit(c, u);
      if (us.name == 0 || us.name == ~0u) glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, name);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      // With the unit in an unknown state, sphere is set to the opposite of what is wanted, which
      // forces the next block to set the coordinate source in full.
      if (us.name == ~0u) us.sphere = !sphere, us.pointer = false;
      us.name = name;
    }
    // A sphere map takes its coordinates from GL, so it needs no pointer. Other textures need one
    // that addresses the current buffer at the right offset, and pointAt clears the flag whenever
    // the buffer changes.
    if (us.sphere != sphere || (!sphere && (!us.pointer || us.offset != off))) {
      selectUnit(c, u);
      if (sphere) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(B3dVertex), at(off));
        us.pointer = true;
        us.offset = off;
      }
      us.sphere = sphere;
    }
    if (transformed || us.matrix) {
      selectUnit(c, u);
      glMatrixMode(GL_TEXTURE);
      if (transformed) {
        // Coordinates are scaled, then rotated, then shifted. The scale is inverted so that u = 2
        // halves the coordinates and the image appears twice as wide; a zero scale is treated as 1
        // to avoid dividing by it.
        Mat4 m =
            multiply(translation(t->posU, t->posV, 0),
                     multiply(rotation(0, 0, t->rot), scaling(t->u ? 1 / t->u : 1, t->v ? 1 / t->v : 1, 1)));
        glLoadMatrixf(m.m);
      } else {
        glLoadIdentity();
      }
      // drawItem loads its matrix without choosing a mode, so the modelview mode must be current
      // again here.
      glMatrixMode(GL_MODELVIEW);
      us.matrix = transformed;
    }
  }
}

// The GL state a surface needs; surfaces with equal keys can share one draw.
struct Key {
  int front;
  bool cull, lighting, flat, masked, vertexColors, ignoreDepth;
  int blend;  // 0: opaque
  float shininess;
  TextureRec* tex[8];
  bool operator==(const Key&) const = default;
};

Key keyFor(const Look& l, const Mat4& m, bool ignoreDepth) {
  Key k{};
  // A mirroring transform turns the winding round; keep front faces in front.
  k.front = det3(m) < 0 ? GL_CCW : GL_CW;
  k.cull = !(l.fx & FX_NOCULL);
  k.lighting = !(l.fx & FX_FULLBRIGHT);
  k.flat = (l.fx & FX_FLAT) != 0;
  k.masked = l.masked;
  k.vertexColors = (l.fx & FX_VERTEXCOLOR) != 0;
  k.ignoreDepth = ignoreDepth;
  k.blend = l.transparent ? l.blend : 0;
  k.shininess = l.shininess;
  for (int i = 0; i < 8; ++i) k.tex[i] = l.tex[i];
  return k;
}

// Compares each part of the key with the cache and calls GL only for what differs, so consecutive
// surfaces with the same look cost almost nothing here.
void applyKey(const Key& k) {
  GLCache& c = cache();
  if (c.front != k.front) glFrontFace(GLenum(k.front)), c.front = k.front;
  toggle(GL_CULL_FACE, c.cull, k.cull);
  toggle(GL_LIGHTING, c.lighting, k.lighting);
  if (c.flat != int(k.flat)) glShadeModel(k.flat ? GL_FLAT : GL_SMOOTH), c.flat = int(k.flat);
  if (c.shininess != k.shininess) {
    // The value sets the strength of the highlight, not its size; the exponent is a constant set
    // in renderCamera.
    float spec[4] = {k.shininess, k.shininess, k.shininess, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spec);
    c.shininess = k.shininess;
  }
  if (c.blend != k.blend) {
    if (k.blend == 0) {
      glDisable(GL_BLEND);
    } else {
      // Both unknown and off are 0 or less, so blending is enabled only when it may not be on yet.
      // Changing from one mode to another needs just a new blend function.
      if (c.blend <= 0) glEnable(GL_BLEND);
      if (k.blend == BLEND_MULTIPLY) {
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
      } else if (k.blend == BLEND_ADD) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    c.blend = k.blend;
  }
  // Blended surfaces are still tested against depth but do not write it, or they would hide other
  // blended surfaces drawn after them.
  int mask = (k.blend || k.ignoreDepth) ? 0 : 1;
  if (c.depthMask != mask) glDepthMask(mask ? GL_TRUE : GL_FALSE), c.depthMask = mask;
  toggle(GL_DEPTH_TEST, c.depthTest, !k.ignoreDepth);
  toggle(GL_ALPHA_TEST, c.alphaTest, k.masked);
}

// Must run before the plain colour is set: once arrays supply colours, GL's current colour is
// undefined after a draw, so drawItem sets it again for each surface without vertex colours.
void setColorArray(bool on) {
  GLCache& c = cache();
  if (c.colorArray == int(on)) return;
  if (on) {
    glEnableClientState(GL_COLOR_ARRAY);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  c.colorArray = int(on);
}

// Vertex pointers into a buffer of B3dVertex.
void pointAt(unsigned int buffer) {
  // GL ties each pointer to the buffer bound when the pointer is set, so binding alone would not
  // redirect the vertices.
  GLCache& c = cache();
  if (c.vertices == buffer) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glVertexPointer(3, GL_FLOAT, sizeof(B3dVertex), at(offsetof(B3dVertex, x)));
  glNormalPointer(GL_FLOAT, sizeof(B3dVertex), at(offsetof(B3dVertex, nx)));
  glColorPointer(4, GL_FLOAT, sizeof(B3dVertex), at(offsetof(B3dVertex, r)));
  // Texture pointers still address the old buffer. Clearing the flags makes bindLayers set them
  // again, so it has to run after this method.
  for (UnitState& us : c.unit) us.pointer = false;
  c.vertices = buffer;
}

// Vertex colours faded by the entity's alpha: the one look the stored vertices cannot give, so its
// vertices are streamed, scaled, through a buffer of their own.
struct FadedVertices {
  unsigned int buffer = 0;
  unsigned int generation = 0;
  std::vector<B3dVertex> verts;  // reused from draw to draw
};

FadedVertices& faded() {
  static FadedVertices f;
  return f;
}

// Fills the shared stream buffer with a copy of the surface and returns its name. The contents
// last only until the next faded surface, so the caller must draw before calling this again.
unsigned int fadedBuffer(const B3dSurface& s, float alpha) {
  FadedVertices& f = faded();
  // A buffer from an earlier context is forgotten, not deleted, since its name means nothing in
  // the new one.
  if (f.generation != glGeneration()) {
    f.buffer = 0;
    glGenBuffers(1, &f.buffer);
    f.generation = glGeneration();
  }
  f.verts.assign(s.vertices.begin(), s.vertices.end());
  // Vertex alpha and entity alpha multiply: 0.5 under an entity at 0.5 is sent as 0.25. The stored
  // mesh stays as it is, because copies may share it.
  for (B3dVertex& v : f.verts) v.a *= alpha;
  glBindBuffer(GL_ARRAY_BUFFER, f.buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(f.verts.size() * sizeof(B3dVertex)), f.verts.data(), GL_STREAM_DRAW);
  cache().vertices = ~0u;  // pointers are set afresh for these vertices
  return f.buffer;
}

// Each surface is drawn from its own buffers under its entity's transform; copies of a mesh share
// the buffers, so a run of them changes little more than the matrix between draws.
void drawItem(const Item& it, const Mat4& view, bool ignoreDepth) {
  EntityRec& e = world().entities[it.slot];
  Geometry& g = *e.geom;
  const B3dSurface& s = g.model.surfaces[it.surface];
  const Look& l = it.look;
  if (l.a <= 0) return;
  // Done before pointers are set up, as this call may upload buffers and change bindings.
  const SurfaceBuffers* sb = surfaceBuffers(g, it.surface);
  if (!sb || sb->indexCount == 0) return;
  const Mat4& m = worldOf(it.slot);
  Key k = keyFor(l, m, ignoreDepth);
  applyKey(k);
  glLoadMatrixf(multiply(view, m).m);
  // Colours from the vertex array replace the one given by glColor4f, so the entity's alpha can
  // reach the vertices only by being multiplied in. At full alpha the ordinary buffer will do.
  if (k.vertexColors && l.a < 1) {
    pointAt(fadedBuffer(s, l.a));
  } else {
    pointAt(sb->vertices);
  }
  setColorArray(k.vertexColors);
  if (!k.vertexColors) glColor4f(l.r, l.g, l.b, l.a);
  bindLayers(l);
  // Bound as late as possible, because an upload in surfaceBuffers can leave another surface's
  // index buffer bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sb->indices);
  // The range tells the driver that no index lies outside 0 to vertexCount - 1. The last argument
  // is an offset into the bound index buffer, hence null for its start.
  glDrawRangeElements(GL_TRIANGLES, 0, GLuint(sb->vertexCount - 1), sb->indexCount, sb->indexType, nullptr);
}

void renderCamera(std::uint32_t camSlot, int dispW, int dispH) {
  Frame& f = frame();
  World& w = world();
  const EntityRec& cam = w.entities[camSlot];
  Entity camH(camSlot, cam.gen);
  int vx = cam.d.vpX, vy = cam.d.vpY, vw = cam.d.vpW, vh = cam.d.vpH;
  // A viewport without a size means the whole drawable.
  if (vw <= 0 || vh <= 0) vx = 0, vy = 0, vw = dispW, vh = dispH;
  // Camera viewports count from the top, GL from the bottom: with a height of 600, a 200-high
  // viewport at y = 0 starts at 400 in GL.
  glViewport(vx, dispH - (vy + vh), vw, vh);
  bool partial = vx != 0 || vy != 0 || vw != dispW || vh != dispH;
  // glClear ignores the viewport but obeys the scissor box. Without it, a small camera view would
  // wipe out what earlier cameras drew around it.
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, dispH - (vy + vh), vw, vh);
  }
  GLbitfield clear = 0;
  if (cam.d.clsColor) {
    glClearColor(clamp01(cam.d.clsR / 255), clamp01(cam.d.clsG / 255), clamp01(cam.d.clsB / 255), 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (cam.d.clsDepth) {
    // glClear leaves the depth buffer alone while depth writes are off, and a previous camera may
    // have ended with a surface that turned them off.
    glDepthMask(GL_TRUE);
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  if (clear) glClear(clear);
  if (partial) glDisable(GL_SCISSOR_TEST);

  Mat4 proj = cameraProjection(camH, vw, vh);
  // Cameras look along +z while GL's eye space looks along -z, so z is mirrored after the inverse
  // of the camera's transform.
  Mat4 view = multiply(scaling(1, 1, -1), affineInverse(worldOf(camSlot)));
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(proj.m);
  setupLights(view);
  glMatrixMode(GL_MODELVIEW);

  // Bounding spheres against the view volume, in eye units (z forward).
  float n = cam.d.rangeNear, fz = cam.d.rangeFar;
  // The small floor keeps the division below finite.
  float zoom = cam.d.zoom > 0 ? cam.d.zoom : 1e-6f;
  float aspect = float(vh) / float(vw);
  bool ortho = cam.d.projMode == PROJ_ORTHO;
  // Zoom 2 in an 800 by 600 viewport gives tx = 0.5 and ty = 0.375: ten units ahead, the
  // perspective view reaches 5 units to each side and 3.75 up and down.
  float tx = 1 / zoom, ty = tx * aspect;  // ortho: half sizes; perspective: slopes
  // The side planes of a perspective view are slanted, so a sphere reaches further sideways than
  // its radius. These factors convert the radius into that sideways reach.
  float kx = std::sqrt(1 + tx * tx), ky = std::sqrt(1 + ty * ty);
  auto outside = [&](const Mat4& m, float radius, float ex, float ey, float d) {
    float sx = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]);
    float sy = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6]);
    float sz = std::sqrt(m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10]);
    // Uses the longest axis, since uneven scaling turns the sphere into an ellipsoid that must
    // still fit inside. The small margin keeps rounding from dropping meshes right at the edge.
    float r = radius * std::max(sx, std::max(sy, sz)) * 1.01f + 1e-3f;
    if (d + r < n || d - r > fz) return true;
    if (ortho) return std::fabs(ex) - r > tx || std::fabs(ey) - r > ty;
    return std::fabs(ex) - r * kx > d * tx || std::fabs(ey) - r * ky > d * ty;
  };

  // Sort what this camera sees into the passes.
  f.before.clear(), f.opaque.clear(), f.blended.clear(), f.after.clear();
  for (std::uint32_t s = 1; s < w.entities.size(); ++s) {
    EntityRec& e = w.entities[s];
    if (!e.alive || e.d.kind != EntityKind::Mesh || !e.geom || e.geom->model.surfaces.empty()) continue;
    if (e.d.alpha <= 0 || !visible(e)) continue;
    const Mat4& m = worldOf(s);
    Vec3 eye = transformPoint(view, {m.m[12], m.m[13], m.m[14]});
    // Eye space has forward as -z, so the sign is turned to make depth grow with distance.
    float depth = -eye.z;
    if (outside(m, e.geom->radius, eye.x, eye.y, depth)) continue;
    for (std::uint32_t k = 0; k < e.geom->model.surfaces.size(); ++k) {
      if (e.geom->model.surfaces[k].triangles.empty()) continue;
      Item it{s, k, depth, e.serial, e.d.order, resolve(e, *e.geom, e.geom->model.surfaces[k])};
      if (it.look.a <= 0) continue;
      // A nonzero order overrides the usual sorting: the surface goes into an outer pass whether
      // or not it is transparent.
      if (e.d.order > 0) {
        f.before.push_back(it);
      } else if (e.d.order < 0) {
        f.after.push_back(it);
      } else if (it.look.transparent) {
        f.blended.push_back(it);
      } else {
        f.opaque.push_back(it);
      }
    }
  }
  auto byOrder = [](const Item& a, const Item& b) {
    // Higher orders are drawn first: 5, then 2, then everything at 0, then -1, then -3. Equal
    // orders go by serial.
    return a.order != b.order ? a.order > b.order : a.serial < b.serial;
  };
  std::sort(f.before.begin(), f.before.end(), byOrder);
  std::sort(f.after.begin(), f.after.end(), byOrder);
  // Blending mixes with what is already on screen, so the farthest come first. The stable sort
  // keeps surfaces of one entity, which tie on depth and serial, in model order.
  std::stable_sort(f.blended.begin(), f.blended.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.serial < b.serial;
  });

  // Copies of one mesh in a row share their buffers and most of their state.
  std::sort(f.opaque.begin(), f.opaque.end(), [&](const Item& a, const Item& b) {
    const Geometry* ga = w.entities[a.slot].geom.get();
    const Geometry* gb = w.entities[b.slot].geom.get();
    return ga != gb ? ga < gb : (a.surface != b.surface ? a.surface < b.surface : a.serial < b.serial);
  });

  // State was changed above without going through the cache, and other code may have run since the
  // last frame, so nothing remembered can be relied on.
  cache() = GLCache{};
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
  glPolygonMode(GL_FRONT_AND_BACK, w.wireframe ? GL_LINE : GL_FILL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  // The first and last passes neither test nor write depth. What is drawn before therefore lies
  // behind the scene like a backdrop, and what is drawn after covers it.
  for (const Item& it : f.before) drawItem(it, view, true);
  for (const Item& it : f.opaque) drawItem(it, view, false);
  for (const Item& it : f.blended) drawItem(it, view, false);
  for (const Item& it : f.after) drawItem(it, view, true);

  glMatrixMode(GL_MODELVIEW);
  // Leaves the camera's own view loaded instead of the last mesh's transform, so later drawing can
  // use world coordinates.
  glLoadMatrixf(view.m);
}

// The state RenderWorld leaves: what the particle batch and raw GL drawing after it expect.
void restoreCommonState() {
  Frame& f = frame();
  // Runs downwards so that unit 0 is the active one at the end.
  for (int u = f.units - 1; u >= 0; --u) {
    glActiveTexture(GLenum(GL_TEXTURE0 + u));
    glClientActiveTexture(GLenum(GL_TEXTURE0 + u));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
  }
  glMatrixMode(GL_MODELVIEW);
  // With a buffer still bound, the next code to pass ordinary memory pointers would have them read
  // as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LIGHTING);
  glColor4f(1, 1, 1, 1);
}

}  // namespace

// Draws every visible camera in serial order. Entities are gathered once per call, while each
// camera does its own culling and sorting; without a context nothing happens.
void RenderWorld() {
  if (!syncContext()) return;
  Frame& f = frame();
  World& w = world();
  // Limits are asked for once per context, as they cannot change within one.
  if (f.unitsGeneration != glGeneration()) {
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    f.units = std::clamp(int(units), 1, 8);
    f.unitsGeneration = glGeneration();
    f.lightsOn = 8;  // unknown on a new context: turn every unused light off once
  }
  ++f.tick;
  // Stamp 0 marks a matrix that has not been computed. When the counter wraps round to 0, all
  // stamps are cleared and counting resumes at 1, or old matrices could pass as fresh.
  if (f.tick == 0) {
    std::fill(f.stamp.begin(), f.stamp.end(), 0u);
    f.tick = 1;
  }
  // Must come before the first use of worldOf in this frame, which indexes these arrays without
  // checking.
  if (f.world.size() < w.entities.size()) {
    f.world.resize(w.entities.size());
    f.stamp.resize(w.entities.size(), 0);
  }
  f.cameras.clear();
  f.lights.clear();
  for (std::uint32_t s = 1; s < w.entities.size(); ++s) {
    const EntityRec& e = w.entities[s];
    if (!e.alive || !visible(e)) continue;
    if (e.d.kind == EntityKind::Camera && e.d.projMode != PROJ_NONE) f.cameras.push_back(s);
    if (e.d.kind == EntityKind::Light) f.lights.push_back(s);
  }
  auto bySerial = [&](std::uint32_t a, std::uint32_t b) {
    return w.entities[a].serial < w.entities[b].serial;
  };
  std::sort(f.cameras.begin(), f.cameras.end(), bySerial);
  std::sort(f.lights.begin(), f.lights.end(), bySerial);

  int dispW, dispH;
  drawableSize(dispW, dispH);
  // There is nothing to draw into, and a zero width would later be a divisor in the aspect ratio.
  if (dispW <= 0 || dispH <= 0) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Scaled entities would otherwise have stretched or shrunken normals and so the wrong
  // brightness.
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  // With lighting on, GL ignores the plain colour unless it feeds the material. This lets both
  // glColor4f and vertex colours tint lit surfaces.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glCullFace(GL_BACK);
  glDisable(GL_FOG);
  for (std::uint32_t c : f.cameras) renderCamera(c, dispW, dispH);
  restoreCommonState();
}

// Call this while the old context is still current, since the textures can be deleted only then.
// Mesh buffers are not deleted here: the new generation makes their names stale, and they are
// uploaded again when next drawn.
void sceneReleaseGL() {
  World& w = world();
  if (glReady() && syncContext()) {
    for (TextureRec& t : w.textures) releaseTextureGL(t);
  }
  // Whatever context comes next starts from scratch.
  ++scene_detail::g_generation;
  // Forgetting the pointer matters because a new context may get the same address as the old one
  // and would then go unnoticed.
  scene_detail::g_context = nullptr;
}

// Switches to drawing in pixels over the scene and must be paired with end2D. Calls may be nested;
// inner ones only count and leave the state as it is.
void begin2D() {
  Frame& f = frame();
  // Returns before counting, so the matching end2D finds a depth of 0 and does nothing.
  if (!syncContext()) return;
  if (f.depth2D++ > 0) return;
  int w, h;
  drawableSize(w, h);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  // The attribute stack does not hold matrix contents, so each of the three matrices is pushed on
  // its own stack.
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Puts (0, 0) at the top left and (w, h) at the bottom right, one unit per pixel, with y going
  // down.
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
  // Turning y upside down also reverses the winding, so culling could remove flat shapes.
  glDisable(GL_CULL_FACE);
  glDisable(GL_FOG);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_COLOR_MATERIAL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, 1);
}

void end2D() {
  Frame& f = frame();
  // A call without a matching begin2D is ignored; popping here would underflow the GL stacks.
  if (f.depth2D == 0) return;
  if (--f.depth2D > 0) return;
  // The count has already gone down, so if the context has vanished in between, the next begin2D
  // still starts cleanly.
  if (!glReady()) return;
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // The attributes come last because popping them also brings back the matrix mode that was
  // current before begin2D.
  glPopClientAttrib();
  glPopAttrib();
}
