// 2D drawing state, shapes, textures and the recording backend.
#include "platform/draw2d.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
int g_npot = -1;  // -1 unknown for this generation

// Compares the current context with the last one seen and starts a new generation on a change.
// Textures stamped with the old number then count as missing, and the version test behind
// npotSupported runs again. It must run before any generation comparison, which is why bindTexture
// calls it first.
void trackContext() {
  void* ctx = SDL_GL_GetCurrentContext();
  if (ctx != g_lastContext) {
    g_lastContext = ctx;
    ++g_generation;
    g_npot = -1;
  }
}

// Textures of any size are core from OpenGL 2.0, so the major version decides: "2.1" parses to 2
// and passes, "1.4" to 1 and fails. The answer is kept until the generation changes. A null
// version string counts as no support.
bool npotSupported() {
  if (g_npot < 0) {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    g_npot = v && std::atoi(v) >= 2 ? 1 : 0;
  }
  return g_npot == 1;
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

bool drawingToGL() {
  if (hasGLContext()) return true;
  // Without a context the next one may reuse the old one's address: make it count as new.
  g_lastContext = nullptr;
  return false;
}

// The name is deleted only while the context it was made on is still current. In another context
// the same number may belong to a different texture, and with no context there is nothing to call
// GL on.
GLTexture::~GLTexture() {
  if (name && generation == g_generation && SDL_GL_GetCurrentContext() == g_lastContext && g_lastContext)
    glDeleteTextures(1, &name);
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
  // Alpha test is switched off first because only the masked case wants it, and it would otherwise
  // carry over from an earlier masked draw.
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
  // Alpha is rounded rather than cut: 0.5 becomes 128. The casts rely on the setters keeping
  // colours in 0..255 and alpha in 0..1.
  glColor4ub(static_cast<GLubyte>(s.r), static_cast<GLubyte>(s.g), static_cast<GLubyte>(s.b),
             static_cast<GLubyte>(std::lround(s.alpha * 255.0f)));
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

void drawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
  Xform xf = currentXform(x1, y1);
  float ex, ey;
  // The second point is scaled and rotated about the first: at scale 2, a line from (10, 10) to
  // (20, 10) ends at (30, 10). The record keeps x2 and y2 as given, and its bounds show the
  // transformed end.
  xf.apply(x2 - x1, y2 - y1, ex, ey);
  if (!drawingToGL()) {
    DrawRecord r = makeRecord(DrawKind::Line, x1, y1, xf, 0, 0, x2 - x1, y2 - y1);
    r.x2 = x2;
    r.y2 = y2;
    addRecord(std::move(r));
    return;
  }
  applyGLState(false);
  // Half a pixel puts a one-pixel line on pixel centres rather than between two rows.
  glLineWidth(std::max(state().lineWidth, 1.0f));
  if (state().lineSmooth) {
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
  } else {
    glDisable(GL_LINE_SMOOTH);
  }
  glBegin(GL_LINES);
  glVertex2f(x1 + 0.5f, y1 + 0.5f);
  glVertex2f(ex + 0.5f, ey + 0.5f);
  glEnd();
  // GL line rasterisation leaves out the final pixel, so a point of the same width fills it in.
  if (lastPixel) {
    glPointSize(std::max(state().lineWidth, 1.0f));
    glBegin(GL_POINTS);
    glVertex2f(ex + 0.5f, ey + 0.5f);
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

// ---- Recording --------------------------------------------------------------------------

const std::vector<DrawRecord>& recordedDraws() {
  return records();
}
void clearRecordedDraws() {
  // Also releases the image and font handles the records hold.
  records().clear();
}

void draw2dReleaseGL() {
  // Existing textures become stale even if the next context reuses the same address, which
  // trackContext alone would not notice.
  ++g_generation;
  g_npot = -1;
}
