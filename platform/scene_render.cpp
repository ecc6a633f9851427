// Drawing the world on OpenGL 1.x fixed function, and the 2D stretch over it.
#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/scene.h"
#include "platform/scene_internal.h"

namespace scene_detail {

namespace {
unsigned int g_generation = 1;
void* g_context = nullptr;
}  // namespace

bool glReady() { return SDL_GL_GetCurrentContext() != nullptr; }

unsigned int glGeneration() { return g_generation; }

bool syncContext() {
  void* ctx = SDL_GL_GetCurrentContext();
  if (!ctx) return false;
  if (ctx != g_context) {
    g_context = ctx;
    ++g_generation;
  }
  return true;
}

Geometry::~Geometry() {
  if (glGeneration == g_generation && glReady() && !vbo.empty()) {
    glDeleteBuffers(GLsizei(vbo.size()), vbo.data());
    glDeleteBuffers(GLsizei(ibo.size()), ibo.data());
  }
}

}  // namespace scene_detail

using namespace scene_detail;

namespace {

constexpr float kDeg = 3.14159265358979323846f / 180.0f;

static_assert(sizeof(B3dTriangle) == 12, "triangles are drawn straight from the model's array");
static_assert(sizeof(B3dVertex) == 56, "vertex offsets below");

struct Item {
  std::uint32_t slot;
  std::uint32_t surface;
  float depth;
  std::uint64_t serial;
  int order;
};

struct Look {
  float r, g, b, a;
  int blend;
  int fx;
  float shininess;
  TextureRec* tex[8];
  bool transparent;
  bool masked;
};

struct Frame {
  std::vector<Mat4> world;
  std::vector<std::uint32_t> stamp;
  std::uint32_t tick = 0;
  std::vector<Item> before, opaque, blended, after;
  std::vector<std::uint32_t> cameras, lights;
  std::vector<float> colors;
  int units = 1;
  unsigned int unitsGeneration = 0;
  int lightsOn = 0;
  int depth2D = 0;
};

Frame& frame() {
  static Frame f;
  return f;
}

const Mat4& worldOf(std::uint32_t slot) {
  Frame& f = frame();
  if (f.stamp[slot] == f.tick) return f.world[slot];
  const EntityRec& r = world().entities[slot];
  Mat4 local = localMatrix(r.d);
  if (rec(r.d.parent)) {
    f.world[slot] = multiply(worldOf(r.d.parent.slot), local);
  } else {
    f.world[slot] = local;
  }
  f.stamp[slot] = f.tick;
  return f.world[slot];
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

bool visible(const EntityRec& r) {
  for (const EntityRec* p = &r; p; p = rec(p->d.parent))
    if (p->d.hidden) return false;
  return true;
}

Look resolve(const EntityRec& e, const Geometry& g, const B3dSurface& s) {
  const B3dBrush* brush = (s.brush >= 0 && s.brush < int(g.model.brushes.size())) ? &g.model.brushes[s.brush] : nullptr;
  Look l{};
  l.r = clamp01(e.d.r / 255.0f * (brush ? brush->r : 1));
  l.g = clamp01(e.d.g / 255.0f * (brush ? brush->g : 1));
  l.b = clamp01(e.d.b / 255.0f * (brush ? brush->b : 1));
  l.a = clamp01(clamp01(e.d.alpha) * (brush ? brush->a : 1));
  l.fx = e.d.fx | (brush ? brush->fx : 0);
  l.blend = e.d.blendSet ? e.d.blend : (brush && brush->blend ? brush->blend : BLEND_ALPHA);
  if (l.blend < BLEND_ALPHA || l.blend > BLEND_ADD) l.blend = BLEND_ALPHA;
  l.shininess = e.d.shininessSet ? e.d.shininess : (brush ? brush->shininess : 0);
  for (int i = 0; i < 8; ++i) {
    TextureRec* t = rec(e.d.textures[i]);
    if (!t && brush) t = rec(g.brushTextures[std::size_t(s.brush)][i]);
    l.tex[i] = t;
    if (t && (t->flags & TEX_ALPHA)) l.transparent = true;
    if (t && (t->flags & TEX_MASKED)) l.masked = true;
  }
  if (l.blend != BLEND_ALPHA || l.a < 1 || (l.fx & FX_FORCEALPHA)) l.transparent = true;
  return l;
}

void drawableSize(int& w, int& h) {
  w = h = 0;
  if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(win, &w, &h);
  if (w <= 0 || h <= 0) {
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    w = vp[2], h = vp[3];
  }
}

void ensureBuffers(Geometry& g) {
  std::size_t n = g.model.surfaces.size();
  bool fresh = g.glGeneration != glGeneration();
  if (!fresh && !g.dirty) return;
  if (fresh) {
    g.vbo.assign(n, 0);
    g.ibo.assign(n, 0);
    if (n) {
      glGenBuffers(GLsizei(n), g.vbo.data());
      glGenBuffers(GLsizei(n), g.ibo.data());
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const B3dSurface& s = g.model.surfaces[i];
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo[i]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(B3dVertex)), s.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo[i]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.triangles.size() * sizeof(B3dTriangle)),
                 s.triangles.data(), GL_STATIC_DRAW);
  }
  g.glGeneration = glGeneration();
  g.dirty = false;
}

void setupLights(const Mat4& view) {
  Frame& f = frame();
  World& w = world();
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view.m);
  float amb[4] = {w.ambient[0] / 255, w.ambient[1] / 255, w.ambient[2] / 255, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
  int n = 0;
  for (std::uint32_t slot : f.lights) {
    if (n == 8) break;
    const EntityRec& r = w.entities[slot];
    const Mat4& m = worldOf(slot);
    GLenum id = GLenum(GL_LIGHT0 + n);
    float col[4] = {r.d.lightR / 255, r.d.lightG / 255, r.d.lightB / 255, 1};
    float zero[4] = {0, 0, 0, 1};
    Vec3 dir = transformDir(m, {0, 0, 1});
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len > 0) dir = {dir.x / len, dir.y / len, dir.z / len};
    glEnable(id);
    glLightfv(id, GL_AMBIENT, zero);
    glLightfv(id, GL_DIFFUSE, col);
    glLightfv(id, GL_SPECULAR, col);
    if (r.d.lightType == LIGHT_DIRECTIONAL) {
      float pos[4] = {-dir.x, -dir.y, -dir.z, 0};  // towards the light
      glLightfv(id, GL_POSITION, pos);
      glLightf(id, GL_SPOT_CUTOFF, 180);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1);
      glLightf(id, GL_LINEAR_ATTENUATION, 0);
    } else {
      float pos[4] = {m.m[12], m.m[13], m.m[14], 1};
      glLightfv(id, GL_POSITION, pos);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1);
      glLightf(id, GL_LINEAR_ATTENUATION, r.d.lightRange > 0 ? 1 / r.d.lightRange : 0);
      if (r.d.lightType == LIGHT_SPOT) {
        float d[3] = {dir.x, dir.y, dir.z};
        glLightfv(id, GL_SPOT_DIRECTION, d);
        glLightf(id, GL_SPOT_CUTOFF, std::clamp(r.d.coneOuter / 2, 0.0f, 90.0f));
        glLightf(id, GL_SPOT_EXPONENT, r.d.coneInner > 0 ? 1 : 0);
      } else {
        glLightf(id, GL_SPOT_CUTOFF, 180);
      }
    }
    glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
    ++n;
  }
  for (int i = n; i < f.lightsOn; ++i) glDisable(GLenum(GL_LIGHT0 + i));
  f.lightsOn = n;
}

// One texture layer per unit; units beyond the first are left off unless a surface uses them.
void bindLayers(const Look& l) {
  Frame& f = frame();
  for (int u = 0; u < f.units && u < 8; ++u) {
    glActiveTexture(GLenum(GL_TEXTURE0 + u));
    glClientActiveTexture(GLenum(GL_TEXTURE0 + u));
    TextureRec* t = l.tex[u];
    unsigned int name = t ? textureForDraw(*t) : 0;
    if (!name) {
      glDisable(GL_TEXTURE_2D);
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      continue;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (t->flags & TEX_SPHEREMAP) {
      glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
      glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
      glEnable(GL_TEXTURE_GEN_S);
      glEnable(GL_TEXTURE_GEN_T);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
      glDisable(GL_TEXTURE_GEN_S);
      glDisable(GL_TEXTURE_GEN_T);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      std::size_t off = (t->flags & 0x10000) ? offsetof(B3dVertex, u1) : offsetof(B3dVertex, u0);
      glTexCoordPointer(2, GL_FLOAT, sizeof(B3dVertex), reinterpret_cast<const void*>(off));
    }
    glMatrixMode(GL_TEXTURE);
    if (t->u != 1 || t->v != 1 || t->posU != 0 || t->posV != 0 || t->rot != 0) {
      Mat4 m = multiply(translation(t->posU, t->posV, 0),
                        multiply(rotation(0, 0, t->rot), scaling(t->u ? 1 / t->u : 1, t->v ? 1 / t->v : 1, 1)));
      glLoadMatrixf(m.m);
    } else {
      glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
  }
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
}

void drawItem(const Item& it, const Mat4& view, bool ignoreDepth) {
  EntityRec& e = world().entities[it.slot];
  Geometry& g = *e.geom;
  const B3dSurface& s = g.model.surfaces[it.surface];
  Look l = resolve(e, g, s);
  if (l.a <= 0) return;
  const Mat4& m = worldOf(it.slot);
  Mat4 mv = multiply(view, m);
  glLoadMatrixf(mv.m);
  // A mirroring transform turns the winding round; keep front faces in front.
  glFrontFace(det3(m) < 0 ? GL_CCW : GL_CW);
  if (l.fx & FX_NOCULL) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  if (l.fx & FX_FULLBRIGHT) {
    glDisable(GL_LIGHTING);
  } else {
    glEnable(GL_LIGHTING);
  }
  glShadeModel((l.fx & FX_FLAT) ? GL_FLAT : GL_SMOOTH);
  float spec[4] = {l.shininess, l.shininess, l.shininess, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spec);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);

  if (l.transparent) {
    glEnable(GL_BLEND);
    if (l.blend == BLEND_MULTIPLY) {
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
    } else if (l.blend == BLEND_ADD) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(ignoreDepth ? GL_FALSE : GL_TRUE);
  }
  if (ignoreDepth) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
  }
  if (l.masked) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
  } else {
    glDisable(GL_ALPHA_TEST);
  }

  std::size_t i = it.surface;
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo[i]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo[i]);
  glVertexPointer(3, GL_FLOAT, sizeof(B3dVertex), reinterpret_cast<const void*>(offsetof(B3dVertex, x)));
  glNormalPointer(GL_FLOAT, sizeof(B3dVertex), reinterpret_cast<const void*>(offsetof(B3dVertex, nx)));
  bindLayers(l);
  if (l.fx & FX_VERTEXCOLOR) {
    glEnableClientState(GL_COLOR_ARRAY);
    float fade = l.a;
    if (fade < 1) {
      // The entity's alpha fades vertex colours too: scale a copy of them.
      std::vector<float>& c = frame().colors;
      c.resize(s.vertices.size() * 4);
      for (std::size_t v = 0; v < s.vertices.size(); ++v) {
        const B3dVertex& src = s.vertices[v];
        c[4 * v] = src.r, c[4 * v + 1] = src.g, c[4 * v + 2] = src.b, c[4 * v + 3] = src.a * fade;
      }
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glColorPointer(4, GL_FLOAT, 0, c.data());
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo[i]);
    } else {
      glColorPointer(4, GL_FLOAT, sizeof(B3dVertex), reinterpret_cast<const void*>(offsetof(B3dVertex, r)));
    }
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(l.r, l.g, l.b, l.a);
  }
  glDrawElements(GL_TRIANGLES, GLsizei(s.triangles.size() * 3), GL_UNSIGNED_INT, nullptr);
}

void renderCamera(std::uint32_t camSlot, int dispW, int dispH) {
  Frame& f = frame();
  World& w = world();
  const EntityRec& cam = w.entities[camSlot];
  Entity camH(camSlot, cam.gen);
  int vx = cam.d.vpX, vy = cam.d.vpY, vw = cam.d.vpW, vh = cam.d.vpH;
  if (vw <= 0 || vh <= 0) vx = 0, vy = 0, vw = dispW, vh = dispH;
  glViewport(vx, dispH - (vy + vh), vw, vh);
  bool partial = vx != 0 || vy != 0 || vw != dispW || vh != dispH;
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
    glDepthMask(GL_TRUE);
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  if (clear) glClear(clear);
  if (partial) glDisable(GL_SCISSOR_TEST);

  Mat4 proj = cameraProjection(camH, vw, vh);
  Mat4 view = multiply(scaling(1, 1, -1), affineInverse(worldOf(camSlot)));
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(proj.m);
  setupLights(view);
  glMatrixMode(GL_MODELVIEW);

  // Sort what this camera sees into the passes.
  f.before.clear(), f.opaque.clear(), f.blended.clear(), f.after.clear();
  for (std::uint32_t s = 1; s < w.entities.size(); ++s) {
    EntityRec& e = w.entities[s];
    if (!e.alive || e.d.kind != EntityKind::Mesh || !e.geom || e.geom->model.surfaces.empty()) continue;
    if (e.d.alpha <= 0 || !visible(e)) continue;
    ensureBuffers(*e.geom);
    const Mat4& m = worldOf(s);
    float depth = -(view.m[2] * m.m[12] + view.m[6] * m.m[13] + view.m[10] * m.m[14] + view.m[14]);
    for (std::uint32_t k = 0; k < e.geom->model.surfaces.size(); ++k) {
      if (e.geom->model.surfaces[k].triangles.empty()) continue;
      Item it{s, k, depth, e.serial, e.d.order};
      if (e.d.order > 0) {
        f.before.push_back(it);
      } else if (e.d.order < 0) {
        f.after.push_back(it);
      } else if (resolve(e, *e.geom, e.geom->model.surfaces[k]).transparent) {
        f.blended.push_back(it);
      } else {
        f.opaque.push_back(it);
      }
    }
  }
  auto byOrder = [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order > b.order : a.serial < b.serial;
  };
  std::sort(f.before.begin(), f.before.end(), byOrder);
  std::sort(f.after.begin(), f.after.end(), byOrder);
  std::stable_sort(f.blended.begin(), f.blended.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.serial < b.serial;
  });

  glPolygonMode(GL_FRONT_AND_BACK, w.wireframe ? GL_LINE : GL_FILL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  for (const Item& it : f.before) drawItem(it, view, true);
  for (const Item& it : f.opaque) drawItem(it, view, false);
  for (const Item& it : f.blended) drawItem(it, view, false);
  for (const Item& it : f.after) drawItem(it, view, true);

  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view.m);
}

// The state RenderWorld leaves: what the particle batch and raw GL drawing after it expect.
void restoreCommonState() {
  Frame& f = frame();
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

void RenderWorld() {
  if (!syncContext()) return;
  Frame& f = frame();
  World& w = world();
  if (f.unitsGeneration != glGeneration()) {
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    f.units = std::clamp(int(units), 1, 8);
    f.unitsGeneration = glGeneration();
    f.lightsOn = 8;  // unknown on a new context: turn every unused light off once
  }
  ++f.tick;
  if (f.tick == 0) {
    std::fill(f.stamp.begin(), f.stamp.end(), 0u);
    f.tick = 1;
  }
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
  auto bySerial = [&](std::uint32_t a, std::uint32_t b) { return w.entities[a].serial < w.entities[b].serial; };
  std::sort(f.cameras.begin(), f.cameras.end(), bySerial);
  std::sort(f.lights.begin(), f.lights.end(), bySerial);

  int dispW, dispH;
  drawableSize(dispW, dispH);
  if (dispW <= 0 || dispH <= 0) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glCullFace(GL_BACK);
  glDisable(GL_FOG);
  for (std::uint32_t c : f.cameras) renderCamera(c, dispW, dispH);
  restoreCommonState();
}

void sceneReleaseGL() {
  World& w = world();
  if (glReady() && syncContext()) {
    for (TextureRec& t : w.textures) releaseTextureGL(t);
    for (EntityRec& e : w.entities) {
      if (!e.geom || e.geom->glGeneration != glGeneration()) continue;
      Geometry& g = *e.geom;
      if (!g.vbo.empty()) {
        glDeleteBuffers(GLsizei(g.vbo.size()), g.vbo.data());
        glDeleteBuffers(GLsizei(g.ibo.size()), g.ibo.data());
      }
      g.vbo.clear(), g.ibo.clear();
      g.glGeneration = 0;
    }
  }
  // Whatever context comes next starts from scratch.
  ++scene_detail::g_generation;
  scene_detail::g_context = nullptr;
}

void begin2D() {
  Frame& f = frame();
  if (!syncContext()) return;
  if (f.depth2D++ > 0) return;
  int w, h;
  drawableSize(w, h);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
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
  if (f.depth2D == 0) return;
  if (--f.depth2D > 0) return;
  if (!glReady()) return;
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}
