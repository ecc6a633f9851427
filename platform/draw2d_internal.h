#pragma once
// Shared by the 2D drawing files only: image and font objects, textures and the draw helpers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw2d.h"

namespace draw2d_detail {

// RGBA pixels made into a GL texture on first use under a context; re-made on a new context.
struct GLTexture {
  unsigned int name = 0;
  unsigned int generation = 0;  // of the context it was made on; 0: none
  int width = 0, height = 0;    // texture size (may be padded up to powers of two)
  float u1 = 1, v1 = 1;         // texture coordinates of the source's right and bottom edges
  ~GLTexture();
};

// A line list's segments drawn once into a texture, and what it was drawn for.
struct LineLayer {
  GLTexture texture;
  int x = 0, y = 0, w = 0, h = 0;  // the screen box it covers, in pixels
  float width = 0;
  bool smooth = false;
  int viewW = 0, viewH = 0;
  bool direct = false;  // it would not show the segments or could not be made: they are drawn directly
};

// Binds the texture for drawing, uploading pix (RGBA8888) when it is not current on this context.
void bindTexture(GLTexture& tex, const PixmapObject& pix, bool filtered, bool mipmapped);

// Drawing state the whole module reads.
struct DrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = kBlendAlpha;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float lineWidth = 1;
  bool lineSmooth = false;
  int clearR = 0, clearG = 0, clearB = 0;
  int maskR = 0, maskG = 0, maskB = 0;
  bool autoMid = false;
  ImageFont font;
};
DrawState& state();

// Local coordinates to the screen: the current scale first, then the rotation, then (x, y).
struct Xform {
  float ox, oy, a, b, c, d;
  void apply(float lx, float ly, float& sx, float& sy) const {
    sx = ox + a * lx + b * ly;
    sy = oy + c * lx + d * ly;
  }
};
Xform currentXform(float x, float y);

// Whether a context of this GL_VERSION and GL_EXTENSIONS string has the framebuffer objects, by
// the core entry points, that line lists draw their layers into. Either may be null.
bool offersFramebufferObjects(const char* version, const char* extensions);

// True when draw calls go to OpenGL; false: they are recorded.
bool drawingToGL();
// Sets colour, alpha and blend for the next primitives; textured selects GL_TEXTURE_2D.
void applyGLState(bool textured);
// One textured quad of the local box (x0, y0)-(x1, y1); call between glBegin(GL_QUADS) and glEnd.
void emitQuad(const Xform& xf, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1);
// A record filled with the current state; bounds of the local box (x0, y0)-(x1, y1) under xf.
DrawRecord makeRecord(DrawKind kind, float x, float y, const Xform& xf, float x0, float y0, float x1,
                      float y1);
void addRecord(DrawRecord&& record);

// Whole file (plain or "incbin::") into bytes; false when it cannot be read.
bool readBytes(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace draw2d_detail

class ImageObject {
 public:
  Pixmap pixels;  // RGBA8888, all frames
  int frameWidth = 0, frameHeight = 0;
  int firstCell = 0, frameCount = 1, cellsPerRow = 1;
  float handleX = 0, handleY = 0;
  bool filtered = true, mipmapped = false;
  draw2d_detail::GLTexture texture;
};

class FontObject {
 public:
  struct Glyph {
    bool present = false;
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas
    int left = 0, top = 0;           // bitmap offset from the pen, top measured up from the baseline
    int advance = 0;
  };
  std::array<Glyph, 256> glyphs;  // by 8-bit (Latin-1) character code
  int ascent = 0, height = 0;
  bool smooth = false;
  Pixmap atlas;  // RGBA8888: white, alpha = coverage
  draw2d_detail::GLTexture texture;
};

class LineListObject {
 public:
  std::vector<LineSegment> segments;
  bool changed = true;  // since its layer was drawn
  draw2d_detail::LineLayer layer;
};
