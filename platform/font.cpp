// Image fonts: the glyphs of a TrueType face rendered once by FreeType into one texture atlas.
#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdio>

#include "platform/draw2d_internal.h"

using namespace draw2d_detail;

namespace {

constexpr int kMaxFontSize = 512;

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l)) l = nullptr;
    return l;
  }();
  return lib;
}

struct FaceGuard {
  FT_Face face = nullptr;
  ~FaceGuard() {
    if (face) FT_Done_Face(face);
  }
};

struct GlyphBitmap {
  std::vector<std::uint8_t> coverage;
  int w = 0, h = 0;
};

constexpr std::size_t kMaxAtlasArea = std::size_t(kMaxImageSide) * kMaxImageSide;

// What a glyph takes of the atlas: itself and the gap to its right and below. Packing never
// places glyphs in less, so a sum beyond the largest atlas can never be packed.
std::size_t atlasArea(long w, long h, int pad) {
  return std::size_t(w + pad) * std::size_t(h + pad);
}

struct Span {
  long w = 0, h = 0;
};

// The smallest bitmap the outline can render to: its box on the pixel grid, less the pixel that
// rounding may take off each side.
Span leastBitmap(const FT_Outline& outline) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  auto cells = [](FT_Pos lo, FT_Pos hi) {
    long n = long(((hi + 63) >> 6) - (lo >> 6)) - 2;
    return std::max(n, 0L);
  };
  return {cells(box.xMin, box.xMax), cells(box.yMin, box.yMax)};
}

// Shelf packing; returns the atlas height for the given width, or 0 when a glyph does not fit.
int pack(FontObject& font, const std::array<GlyphBitmap, 256>& bitmaps, int width, int pad) {
  int x = pad, y = pad, rowHeight = 0;
  for (int c = 0; c < 256; ++c) {
    FontObject::Glyph& g = font.glyphs[c];
    if (!g.present || bitmaps[c].w == 0) continue;
    if (bitmaps[c].w + 2 * pad > width) return 0;
    if (x + bitmaps[c].w + pad > width) {
      x = pad;
      y += rowHeight + pad;
      rowHeight = 0;
    }
    g.x = x;
    g.y = y;
    x += bitmaps[c].w + pad;
    rowHeight = std::max(rowHeight, bitmaps[c].h);
  }
  return y + rowHeight + pad;
}

}  // namespace

ImageFont loadImageFont(const std::string& path, int size, int style) {
  if (size < 1 || size > kMaxFontSize || !library()) return nullptr;
  std::vector<std::uint8_t> bytes;
  if (!readBytes(path, bytes) || bytes.empty()) return nullptr;
  FaceGuard guard;
  if (FT_New_Memory_Face(library(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &guard.face))
    return nullptr;
  FT_Face face = guard.face;
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) return nullptr;
  const bool bold = (style & kFontBold) && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  const bool italic = (style & kFontItalic) && !(face->style_flags & FT_STYLE_FLAG_ITALIC);

  auto font = std::make_shared<FontObject>();
  font->smooth = (style & kFontSmooth) != 0;
  // Mipmapped glyphs need wider gaps so that the smaller levels do not bleed into each other.
  const int pad = font->smooth ? 4 : 1;
  // The atlas area of the glyphs is summed as they come and checked before each one is rendered:
  // a small file can map every code to one huge glyph.
  std::size_t area = 0;
  auto tooBig = [&] {
    std::fprintf(stderr, "Font %s at size %d: its glyphs do not fit a %d x %d atlas.\n", path.c_str(), size,
                 kMaxImageSide, kMaxImageSide);
    return nullptr;
  };
  std::array<GlyphBitmap, 256> bitmaps;
  bool printable = false;
  for (int c = 32; c < 256; ++c) {
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (!index || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP)) continue;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    if (bold) FT_GlyphSlot_Embolden(slot);
    if (italic) FT_GlyphSlot_Oblique(slot);
    const Span least = leastBitmap(slot->outline);
    if (least.w > kMaxImageSide / 2 || least.h > kMaxImageSide / 2) continue;
    if (least.w > 0 && area + atlasArea(least.w, least.h, pad) > kMaxAtlasArea) return tooBig();
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) continue;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width > kMaxImageSide / 2 || bm.rows > kMaxImageSide / 2)
      continue;
    GlyphBitmap& out = bitmaps[c];
    out.w = static_cast<int>(bm.width);
    out.h = static_cast<int>(bm.rows);
    if (out.w > 0) area += atlasArea(out.w, out.h, pad);
    if (area > kMaxAtlasArea) return tooBig();
    out.coverage.resize(static_cast<std::size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
      std::copy(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch,
                bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch + out.w,
                out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.w);
    FontObject::Glyph& g = font->glyphs[c];
    g.present = true;
    g.w = out.w;
    g.h = out.h;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (c > 32 && c < 127) printable = true;
  }
  // A face with no usable glyph is as good as a broken file.
  if (!printable) return nullptr;
  font->ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  font->height = font->ascent + static_cast<int>((-face->size->metrics.descender + 63) >> 6);

  int width = 128, height = 0;
  for (; width <= kMaxImageSide; width *= 2) {
    height = pack(*font, bitmaps, width, pad);
    if (height > 0 && height <= width) break;
  }
  if (width > kMaxImageSide || height <= 0) return nullptr;
  font->atlas = std::make_shared<PixmapObject>(width, height, PixelFormat::RGBA8888);
  std::uint8_t* px = font->atlas->pixels();
  for (int i = 0; i < width * height; ++i) px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
  for (int c = 0; c < 256; ++c) {
    const FontObject::Glyph& g = font->glyphs[c];
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        px[(static_cast<std::size_t>(g.y + y) * width + g.x + x) * 4 + 3] =
            bitmaps[c].coverage[static_cast<std::size_t>(y) * g.w + x];
  }
  return font;
}

void setFont(const ImageFont& font) {
  state().font = font;
}
ImageFont getFont() {
  return state().font;
}

int textWidth(const std::string& text) {
  const ImageFont& font = state().font;
  if (!font) return 0;
  int w = 0;
  for (unsigned char c : text)
    if (font->glyphs[c].present) w += font->glyphs[c].advance;
  return w;
}

int textHeight() {
  return state().font ? state().font->height : 0;
}

void drawText(const std::string& text, float x, float y) {
  const ImageFont font = state().font;
  if (!font) return;
  Xform xf = currentXform(x, y);
  if (!drawingToGL()) {
    DrawRecord r = makeRecord(DrawKind::Text, x, y, xf, 0, 0, static_cast<float>(textWidth(text)),
                              static_cast<float>(font->height));
    r.text = text;
    addRecord(std::move(r));
    return;
  }
  const PixmapObject& atlas = *font->atlas;
  bindTexture(font->texture, atlas, font->smooth, font->smooth);
  applyGLState(true);
  const float su = font->texture.u1 / atlas.width(), sv = font->texture.v1 / atlas.height();
  int pen = 0;
  glBegin(GL_QUADS);
  for (unsigned char c : text) {
    const FontObject::Glyph& g = font->glyphs[c];
    if (!g.present) continue;
    if (g.w > 0) {
      const float x0 = static_cast<float>(pen + g.left), y0 = static_cast<float>(font->ascent - g.top);
      emitQuad(xf, x0, y0, x0 + g.w, y0 + g.h, g.x * su, g.y * sv, (g.x + g.w) * su, (g.y + g.h) * sv);
    }
    pen += g.advance;
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
}
