// 2D drawing state, shapes, textures and the recording backend.
#include "platform/draw2d.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/display.h"
#include "platform/draw2d_internal.h"

namespace draw2d_detail {
namespace {

// When the log reaches 32768 records, addRecord drops the older half.
constexpr std::size_t kMaxRecords = 1 << 15;
constexpr float kPi = 3.14159265358979f;

// A function-local static is built on first use, so recording works whatever order other files'
// globals are initialised in.
std::vector<DrawRecord>& records() {
  static std::vector<DrawRecord> r;
  return r;
}

// Texture names belong to one context; a new context or draw2dReleaseGL starts a new generation.
unsigned int g_generation = 1;
void* g_lastContext = nullptr;

// What the current generation's context offers, asked once; -1 not asked yet.
struct ContextCaps {
  int npot = -1;
  int framebuffers = -1;
  int maxTexture = 0;
};
ContextCaps g_caps;

void trackContext() {
  void* ctx = SDL_GL_GetCurrentContext();
  if (ctx != g_lastContext) {
    g_lastContext = ctx;
    ++g_generation;
    g_caps = {};
  }
}

bool npotSupported() {
  if (g_caps.npot < 0) {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    g_caps.npot = v && std::atoi(v) >= 2 ? 1 : 0;
  }
  return g_caps.npot == 1;
}

// GLEW with glewExperimental reports every version and extension whose entry points the driver
// exports, whatever the context offers: ask the context itself.
bool framebuffersUsable() {
  if (g_caps.framebuffers < 0) {
    const bool offered = offersFramebufferObjects(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                                  reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    const bool loaded = glGenFramebuffers && glBindFramebuffer && glFramebufferTexture2D &&
                        glCheckFramebufferStatus && glDeleteFramebuffers && glBlendFuncSeparate;
    g_caps.framebuffers = offered && loaded ? 1 : 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g_caps.maxTexture);
  }
  return g_caps.framebuffers == 1;
}

// Smallest power of two not below n: 100 gives 128, 128 stays 128, and 0 or 1 gives 1. The shift
// would overflow for n above 2^30, far beyond kMaxImageSide.
int nextPow2(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

// Copies pix into a w x h RGBA pixmap, repeating the last column and row into the padding so that
// filtering at the edges does not pull in transparent texels.
Pixmap padded(const PixmapObject& pix, int w, int h) {
  auto out = std::make_shared<PixmapObject>(w, h, PixelFormat::RGBA8888);
  for (int y = 0; y < h; ++y) {
    // Rows past the bottom reuse the last source row, so the corner padding ends up holding the
    // bottom-right pixel.
    const std::uint8_t* src =
        pix.pixels() + static_cast<std::size_t>(std::min(y, pix.height() - 1)) * pix.pitch();
    std::uint8_t* dst = out->pixels() + static_cast<std::size_t>(y) * out->pitch();
    std::copy(src, src + pix.pitch(), dst);
    // The 4s are bytes per RGBA pixel, so pix must be RGBA8888 and not empty.
    for (int x = pix.width(); x < w; ++x) std::copy(src + pix.pitch() - 4, src + pix.pitch(), dst + x * 4);
  }
  return out;
}

}  // namespace

DrawState& state() {
  static DrawState s;
  return s;
}

bool offersFramebufferObjects(const char* version, const char* extensions) {
  if (version && std::atoi(version) >= 3) return true;
  // The core names, which the layer calls; EXT_framebuffer_object's have a suffix of their own.
  constexpr std::string_view kWanted = "GL_ARB_framebuffer_object";
  for (const char* p = extensions; p && *p;) {
    const std::size_t n = std::strcspn(p, " ");
    if (std::string_view(p, n) == kWanted) return true;
    p += n + (p[n] == ' ');
  }
  return false;
}

namespace {
// The alpha every primitive is given, in the colour's byte.
GLubyte alphaByte() {
  return static_cast<GLubyte>(std::lround(state().alpha * 255.0f));
}
}  // namespace

bool drawingToGL() {
  if (hasGLContext()) return true;
  // Without a context the next one may reuse the old one's address: make it count as new.
  g_lastContext = nullptr;
  return false;
}

namespace {
// A name made on the context that is current now, which may therefore be deleted.
bool madeOnCurrentContext(unsigned int name, unsigned int generation) {
  return name && generation == g_generation && SDL_GL_GetCurrentContext() == g_lastContext && g_lastContext;
}
}  // namespace

GLTexture::~GLTexture() {
  if (madeOnCurrentContext(name, generation)) glDeleteTextures(1, &name);
}

// Once uploaded, a texture is only rebound for the rest of its generation, so later changes to
// pix, filtered or mipmapped have no effect until then. Call it outside glBegin and glEnd, where
// binding is not allowed.
void bindTexture(GLTexture& tex, const PixmapObject& pix, bool filtered, bool mipmapped) {
  trackContext();
  if (tex.name && tex.generation == g_generation) {
    glBindTexture(GL_TEXTURE_2D, tex.name);
    return;
  }
  int w = pix.width(), h = pix.height();
  if (!npotSupported()) {
    w = nextPow2(w);
    h = nextPow2(h);
  }
  Pixmap level = w == pix.width() && h == pix.height() ? nullptr : padded(pix, w, h);
  glGenTextures(1, &tex.name);
  tex.generation = g_generation;
  tex.width = w;
  tex.height = h;
  // The part of the texture that the source covers: 100 pixels padded to 128 give u1 = 0.78125.
  // Without padding both values are 1.
  tex.u1 = static_cast<float>(pix.width()) / w;
  tex.v1 = static_cast<float>(pix.height()) / h;
  glBindTexture(GL_TEXTURE_2D, tex.name);
  // Unpack settings belong to the whole context, so values left by other code would skew the rows
  // read here.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const GLint mag = filtered ? GL_LINEAR : GL_NEAREST;
  const GLint min = mipmapped ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const PixmapObject* cur = level ? level.get() : &pix;
  // With mipmaps the chain must reach 1 x 1, or GL treats the texture as incomplete. Each side
  // halves, rounding down but not below 1: 8 x 2 goes to 4 x 1, 2 x 1, 1 x 1.
  for (int lv = 0;; ++lv) {
    glTexImage2D(GL_TEXTURE_2D, lv, GL_RGBA8, cur->width(), cur->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 cur->pixels());
    if (!mipmapped || (cur->width() == 1 && cur->height() == 1)) break;
    // resizePixmap takes a shared handle, but at level 0 cur may point at the caller's pix, which
    // is not owned here, so a copy is passed. The copy is made before level is replaced, while cur
    // is still valid.
    level = resizePixmap(std::make_shared<PixmapObject>(*cur), std::max(1, cur->width() / 2),
                         std::max(1, cur->height() / 2));
    cur = level.get();
  }
}

// Builds rotation times scale, with (x, y) as the fixed point. At 90 degrees and scale (2, 1),
// local (10, 0) lands at about (x, y + 20): down the screen, hence clockwise.
Xform currentXform(float x, float y) {
  const DrawState& s = state();
  float rad = s.rotation * kPi / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  return Xform{x, y, cs * s.scaleX, -sn * s.scaleY, sn * s.scaleX, cs * s.scaleY};
}

void applyGLState(bool textured) {
  const DrawState& s = state();
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  glDisable(GL_ALPHA_TEST);
  switch (s.blend) {
    case kBlendSolid:
      glDisable(GL_BLEND);
      break;
    case kBlendMasked:
      glDisable(GL_BLEND);
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GEQUAL, 0.5f);
      break;
    case kBlendAdditive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case kBlendMultiply:
      glEnable(GL_BLEND);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    default:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  glColor4ub(static_cast<GLubyte>(s.r), static_cast<GLubyte>(s.g), static_cast<GLubyte>(s.b), alphaByte());
}

void emitQuad(const Xform& xf, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1) {
  const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
  const float tu[4] = {u0, u1, u1, u0}, tv[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    float sx, sy;
    xf.apply(lx[i], ly[i], sx, sy);
    // glVertex2f takes the texture coordinate current at that moment, so the coordinate must be
    // set first.
    glTexCoord2f(tu[i], tv[i]);
    glVertex2f(sx, sy);
  }
}

DrawRecord makeRecord(DrawKind kind, float x, float y, const Xform& xf, float x0, float y0, float x1,
                      float y1) {
  const DrawState& s = state();
  DrawRecord r{};
  r.kind = kind;
  r.x = x;
  r.y = y;
  r.w = x1 - x0;
  r.h = y1 - y0;
  const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
  // Starting from infinities lets the first corner set all four bounds. A 10 x 4 box at (100, 50)
  // turned 90 degrees spans about 96..100 by 50..60, while w and h stay 10 and 4.
  r.minX = r.minY = INFINITY;
  r.maxX = r.maxY = -INFINITY;
  for (int i = 0; i < 4; ++i) {
    float sx, sy;
    xf.apply(lx[i], ly[i], sx, sy);
    r.minX = std::min(r.minX, sx);
    r.maxX = std::max(r.maxX, sx);
    r.minY = std::min(r.minY, sy);
    r.maxY = std::max(r.maxY, sy);
  }
  r.r = s.r;
  r.g = s.g;
  r.b = s.b;
  r.alpha = s.alpha;
  r.blend = s.blend;
  r.scaleX = s.scaleX;
  r.scaleY = s.scaleY;
  r.rotation = s.rotation;
  r.lineWidth = s.lineWidth;
  r.lineSmooth = s.lineSmooth;
  r.font = s.font;
  return r;
}

void addRecord(DrawRecord&& record) {
  auto& r = records();
  // Dropping half at once keeps the costly front erase rare. It shifts the indices of the
  // remaining records and invalidates references into the list.
  if (r.size() >= kMaxRecords) r.erase(r.begin(), r.begin() + kMaxRecords / 2);
  r.push_back(std::move(record));
}

}  // namespace draw2d_detail

using namespace draw2d_detail;

// ---- State ------------------------------------------------------------------------------

static int clampByte(int v) {
  // Without this, the GLubyte cast in applyGLState would wrap: 300 would become 44 instead of 255.
  return std::clamp(v, 0, 255);
}

void setColor(int r, int g, int b) {
  state().r = clampByte(r);
  state().g = clampByte(g);
  state().b = clampByte(b);
}
void getColor(int& r, int& g, int& b) {
  r = state().r;
  g = state().g;
  b = state().b;
}
void setAlpha(float alpha) {
  // NaN needs its own test because std::clamp would let it through, its comparisons all being
  // false.
  state().alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}
float getAlpha() {
  return state().alpha;
}
void setBlendMode(int mode) {
  if (mode >= kBlendSolid && mode <= kBlendMultiply) state().blend = mode;
}
int getBlendMode() {
  return state().blend;
}
void setRotation(float degrees) {
  state().rotation = degrees;
}
float getRotation() {
  return state().rotation;
}
void setScale(float x, float y) {
  state().scaleX = x;
  state().scaleY = y;
}
void getScale(float& x, float& y) {
  x = state().scaleX;
  y = state().scaleY;
}
void setLineWidth(float width) {
  state().lineWidth = width;
}
float getLineWidth() {
  return state().lineWidth;
}
void setLineSmoothing(bool on) {
  state().lineSmooth = on;
}
bool getLineSmoothing() {
  return state().lineSmooth;
}
void setClearColor(int r, int g, int b) {
  state().clearR = clampByte(r);
  state().clearG = clampByte(g);
  state().clearB = clampByte(b);
}
void getClearColor(int& r, int& g, int& b) {
  r = state().clearR;
  g = state().clearG;
  b = state().clearB;
}

void clearScreen() {
  const DrawState& s = state();
  if (!drawingToGL()) {
    DrawRecord r = makeRecord(DrawKind::Clear, 0, 0, currentXform(0, 0), 0, 0, 0, 0);
    // makeRecord fills in the drawing colour, so the clear colour replaces it here.
    r.r = s.clearR;
    r.g = s.clearG;
    r.b = s.clearB;
    addRecord(std::move(r));
    return;
  }
  glClearColor(s.clearR / 255.0f, s.clearG / 255.0f, s.clearB / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// ---- Shapes -----------------------------------------------------------------------------

void drawRect(float x, float y, float w, float h) {
  Xform xf = currentXform(x, y);
  if (!drawingToGL()) {
    addRecord(makeRecord(DrawKind::Rect, x, y, xf, 0, 0, w, h));
    return;
  }
  applyGLState(false);
  const float lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    float sx, sy;
    xf.apply(lx[i], ly[i], sx, sy);
    glVertex2f(sx, sy);
  }
  glEnd();
}

namespace {

// Colour, blend, width and smoothing for lines; returns the width, which their end points take too.
float applyLineState() {
  applyGLState(false);
  const float width = std::max(state().lineWidth, 1.0f);
  glLineWidth(width);
  if (state().lineSmooth) {
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
  } else {
    glDisable(GL_LINE_SMOOTH);
  }
  return width;
}

// Half a pixel puts a one-pixel line on pixel centres rather than between two rows.
constexpr float kPixelCentre = 0.5f;

}  // namespace

void drawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
  Xform xf = currentXform(x1, y1);
  float ex, ey;
  xf.apply(x2 - x1, y2 - y1, ex, ey);
  if (!drawingToGL()) {
    DrawRecord r = makeRecord(DrawKind::Line, x1, y1, xf, 0, 0, x2 - x1, y2 - y1);
    r.x2 = x2;
    r.y2 = y2;
    addRecord(std::move(r));
    return;
  }
  const float width = applyLineState();
  glBegin(GL_LINES);
  glVertex2f(x1 + kPixelCentre, y1 + kPixelCentre);
  glVertex2f(ex + kPixelCentre, ey + kPixelCentre);
  glEnd();
  if (lastPixel) {
    glPointSize(width);
    glBegin(GL_POINTS);
    glVertex2f(ex + kPixelCentre, ey + kPixelCentre);
    glEnd();
  }
}

void drawOval(float x, float y, float w, float h) {
  Xform xf = currentXform(x, y);
  if (!drawingToGL()) {
    addRecord(makeRecord(DrawKind::Oval, x, y, xf, 0, 0, w, h));
    return;
  }
  applyGLState(false);
  const float rx = w / 2, ry = h / 2;
  // The segment count follows the size on screen: 100 x 100 at scale 1 gives extent 100 and 150
  // segments, while a 4 x 4 oval gets the minimum of 12. fabs keeps mirrored scales from shrinking
  // it.
  const float extent = std::fabs(rx * state().scaleX) + std::fabs(ry * state().scaleY);
  const int segments = std::clamp(static_cast<int>(extent * 1.5f), 12, 256);
  float sx, sy;
  glBegin(GL_TRIANGLE_FAN);
  xf.apply(rx, ry, sx, sy);
  glVertex2f(sx, sy);
  // The loop includes i == segments, repeating the first rim point to close the fan.
  for (int i = 0; i <= segments; ++i) {
    float t = 2 * kPi * i / segments;
    xf.apply(rx + rx * std::cos(t), ry + ry * std::sin(t), sx, sy);
    glVertex2f(sx, sy);
  }
  glEnd();
}

// ---- Line lists -------------------------------------------------------------------------

LineList createLineList() {
  return std::make_shared<LineListObject>();
}

void addLine(const LineList& list, float x1, float y1, float x2, float y2) {
  if (!list) return;
  list->segments.push_back({x1, y1, x2, y2});
  list->changed = true;
}

void clearLines(const LineList& list) {
  if (!list) return;
  list->segments.clear();
  list->changed = true;
}

const std::vector<LineSegment>& lineSegments(const LineList& list) {
  static const std::vector<LineSegment> none;
  return list ? list->segments : none;
}

namespace {

struct Bounds {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
};

Bounds boundsOf(const std::vector<LineSegment>& segs) {
  Bounds b;
  for (const LineSegment& s : segs) {
    b.minX = std::min({b.minX, s.x1, s.x2});
    b.minY = std::min({b.minY, s.y1, s.y2});
    b.maxX = std::max({b.maxX, s.x1, s.x2});
    b.maxY = std::max({b.maxY, s.y1, s.y2});
  }
  return b;
}

// Points that are already pixels.
constexpr Xform kUnplaced{0, 0, 1, 0, 0, 1};

void recordLines(const LineList& list) {
  const std::vector<LineSegment>& segs = list->segments;
  const Bounds b = boundsOf(segs);
  DrawRecord r = makeRecord(DrawKind::Lines, segs.front().x1, segs.front().y1, kUnplaced, b.minX, b.minY,
                            b.maxX, b.maxY);
  r.x2 = segs.back().x2;
  r.y2 = segs.back().y2;
  r.lines = list;
  addRecord(std::move(r));
}

// The segments as lines, then their end points, under the line state already set.
void emitSegments(const std::vector<LineSegment>& segs, float width) {
  std::vector<LineSegment> placed(segs);
  for (LineSegment& s : placed)
    s = {s.x1 + kPixelCentre, s.y1 + kPixelCentre, s.x2 + kPixelCentre, s.y2 + kPixelCentre};
  const auto count = static_cast<GLsizei>(placed.size());
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, placed.data());
  glDrawArrays(GL_LINES, 0, 2 * count);
  glPointSize(width);
  glVertexPointer(2, GL_FLOAT, sizeof(LineSegment), &placed.front().x2);
  glDrawArrays(GL_POINTS, 0, count);
  glDisableClientState(GL_VERTEX_ARRAY);
}

enum class Fit { Off, Inside, Across };

// Where the screen box the segments can touch, in whole pixels with room for the width, the
// smoothing and the end points, lies against the viewport: off it, inside it (box is set), or
// across its edge, past which wide lines and end points spill where no quad of a layer can.
Fit layerBox(const LineListObject& list, float width, const GLint view[4], LineLayer& box) {
  const Bounds b = boundsOf(list.segments);
  const float margin = std::ceil(width) + 2;
  const auto viewW = static_cast<float>(view[2]), viewH = static_cast<float>(view[3]);
  const float left = std::floor(b.minX - margin), top = std::floor(b.minY - margin);
  const float right = std::ceil(b.maxX + margin), bottom = std::ceil(b.maxY + margin);
  if (right <= 0 || bottom <= 0 || left >= viewW || top >= viewH) return Fit::Off;
  // Written so that a bound that is not a number counts as across.
  if (!(left >= 0 && top >= 0 && right <= viewW && bottom <= viewH)) return Fit::Across;
  box.x = static_cast<int>(left);
  box.y = static_cast<int>(top);
  box.w = static_cast<int>(right - left);
  box.h = static_cast<int>(bottom - top);
  return Fit::Inside;
}

// Draws the segments once into the list's layer: white, its alpha the coverage they leave, blended
// over one another as alpha blending blends them on the screen. The projection stays that of the
// screen and the viewport moves by whole pixels, so every segment is rasterised as it would be
// there. The layer has no texture when nothing of it shows, and is marked direct where it cannot
// be made or would not show what the segments show.
void makeLayer(LineListObject& list, float width, const GLint view[4]) {
  LineLayer& layer = list.layer;
  GLTexture& tex = layer.texture;
  tex.name = 0;
  tex.generation = g_generation;
  layer.width = width;
  layer.smooth = state().lineSmooth;
  layer.viewW = view[2];
  layer.viewH = view[3];
  layer.direct = false;
  list.changed = false;
  const Fit fit = layerBox(list, width, view, layer);
  if (fit == Fit::Off) return;
  if (fit == Fit::Across || layer.w > g_caps.maxTexture || layer.h > g_caps.maxTexture) {
    layer.direct = true;
    return;
  }
  glGenTextures(1, &tex.name);
  tex.width = layer.w;
  tex.height = layer.h;
  glBindTexture(GL_TEXTURE_2D, tex.name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, layer.w, layer.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Asked of the texture rather than glGetError, which would take the caller's errors too.
  GLint madeW = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &madeW);
  GLint drawFbo = 0, readFbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.name, 0);
  const bool complete =
      madeW == layer.w && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
    // Relative to the viewport's own origin, where the quad of the layer will stand.
    glViewport(-layer.x, layer.y + layer.h - view[3], view[2], view[3]);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4ub(255, 255, 255, 255);
    emitSegments(list.segments, width);
    glPopAttrib();
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
  glDeleteFramebuffers(1, &fbo);
  if (!complete) {
    glDeleteTextures(1, &tex.name);
    tex.name = 0;
    layer.direct = true;
  }
}

bool layerCurrent(const LineListObject& list, float width, const GLint view[4]) {
  const LineLayer& layer = list.layer;
  return !list.changed && layer.texture.generation == g_generation && layer.width == width &&
         layer.smooth == state().lineSmooth && layer.viewW == view[2] && layer.viewH == view[3];
}

// One quad of coverage gives the picture of the segments drawn one by one only under alpha
// blending at full alpha: there a pixel's colour depends on nothing but the coverage it is left
// with. Lower alpha darkens the frame once per overlapping segment, the other blends count every
// fragment, or none but the strongest.
bool layerShowsSegments() {
  return state().blend == kBlendAlpha && alphaByte() == 255;
}

}  // namespace

void drawLines(const LineList& list) {
  if (!list || list->segments.empty()) return;
  if (!drawingToGL()) {
    recordLines(list);
    return;
  }
  trackContext();
  const float width = applyLineState();
  if (!layerShowsSegments() || !framebuffersUsable()) {
    emitSegments(list->segments, width);
    return;
  }
  GLint view[4];
  glGetIntegerv(GL_VIEWPORT, view);
  if (!layerCurrent(*list, width, view)) {
    GLTexture& old = list->layer.texture;
    if (madeOnCurrentContext(old.name, old.generation)) glDeleteTextures(1, &old.name);
    makeLayer(*list, width, view);
  }
  const LineLayer& layer = list->layer;
  if (layer.direct) {
    emitSegments(list->segments, width);
    return;
  }
  if (!layer.texture.name) return;
  // One quad of the layer in the current colour, each pixel on its texel.
  applyGLState(true);
  glBindTexture(GL_TEXTURE_2D, layer.texture.name);
  const auto x0 = static_cast<float>(layer.x), y0 = static_cast<float>(layer.y);
  const auto x1 = static_cast<float>(layer.x + layer.w), y1 = static_cast<float>(layer.y + layer.h);
  glBegin(GL_QUADS);
  emitQuad(kUnplaced, x0, y0, x1, y1, 0, 1, 1, 0);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

// ---- Recording --------------------------------------------------------------------------

const std::vector<DrawRecord>& recordedDraws() {
  return records();
}
void clearRecordedDraws() {
  // Also releases the image and font handles the records hold.
  records().clear();
}

void draw2dReleaseGL() {
  ++g_generation;
  g_caps = {};
}
