/*
 * Draws shapes by measuring how far each pixel centre lies from them, then turns the canvas into
 * PNG or BMP bytes. Pixels are premultiplied floats: over lays paint by alpha, while add piles up
 * light whose colour may pass 1. Colour is clamped only when rgba8 or rgb8 converts it. The PNG
 * path divides the alpha back out; the BMP path keeps the premultiplied values, which are the
 * picture over black.
 */
#include "tools/assetgen/canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

Color rgb(int r, int g, int b, float a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Color lerp(Color a, Color b, float t) {
  return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}
Color grey(Color c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l, l, l, c.a};
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float den = dot(ba, ba);
  // A segment of zero length has no direction; h = 0 turns it into the distance to a instead of
  // dividing by zero.
  float h = den > 0 ? clamp01(dot(pa, ba) / den) : 0.0f;
  return length(pa - ba * h);
}

float sdCircle(Vec2 p, Vec2 c, float r) {
  return length(p - c) - r;
}

float sdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // half includes the rounded corners: the box is shrunk by radius here and grown again at the
  // end. With half 10 and radius 3, a point 12 to the right of the centre gives qx = 5, qy = -7
  // and a distance of 5 - 3 = 2.
  float qx = std::fabs(p.x - centre.x) - half.x + radius;
  float qy = std::fabs(p.y - centre.y) - half.y + radius;
  float outside =
      std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge crossing, so
// winding does not matter. Needs a non-empty list whose neighbouring points differ, since each
// edge divides by its squared length.
float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i, so the first pass handles the closing edge from the last point to the first.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, i++) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
    d = std::min(d, dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float sdPolyline(Vec2 p, const std::vector<Vec2>& line) {
  // An empty line returns this large value, which reads as far away from everything.
  float d = 1e9f;
  for (std::size_t i = 0; i + 1 < line.size(); i++) d = std::min(d, sdSegment(p, line[i], line[i + 1]));
  if (line.size() == 1) d = length(p - line[0]);
  return d;
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::over(int x, int y, Color c, float cover) {
  float a = c.a * cover;
  if (a <= 0) return;
  float* p = at(x, y);
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::add(int x, int y, Color c, float k) {
  if (k <= 0) return;
  float* p = at(x, y);
  float s = k * c.a;
  p[0] += c.r * s;
  p[1] += c.g * s;
  p[2] += c.b * s;
  // Opacity grows with the brightest channel and stops at 1, while the colour above it may go on
  // rising.
  p[3] = std::min(1.0f, p[3] + s * std::max({c.r, c.g, c.b}));
}

void Canvas::each(const std::function<void(int, int, Vec2)>& f) {
  for (int y = 0; y < h_; y++)
    for (int x = 0; x < w_; x++) f(x, y, Vec2{x + 0.5f, y + 0.5f});
}

void Canvas::fill(const std::function<float(Vec2)>& sd, Color c) {
  each([&](int x, int y, Vec2 p) { over(x, y, c, coverage(sd(p))); });
}

void Canvas::glow(const std::function<float(Vec2)>& sd, Color c, float core, float glowRadius, float strength,
                  bool inside) {
  each([&](int x, int y, Vec2 p) {
    float d = sd(p);
    // With inside set, the whole interior counts as distance 0 and gets the full core; otherwise
    // light falls off on both sides of the outline.
    float dist = inside ? std::max(d, 0.0f) : std::fabs(d);
    float k = coverage(dist - core) + 0.6f * std::exp(-dist / std::max(glowRadius, 0.01f));
    add(x, y, c, k * strength);
  });
}

void Canvas::greyOut(float brightness) {
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    float l = (0.3f * px_[i] + 0.59f * px_[i + 1] + 0.11f * px_[i + 2]) * brightness;
    px_[i] = px_[i + 1] = px_[i + 2] = l;
  }
}

void Canvas::multiplyAlpha(float k) {
  for (float& v : px_) v *= k;
}

static std::uint8_t to8(float v) {
  return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

std::vector<std::uint8_t> Canvas::rgba8() const {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_ * 4);
  for (std::size_t i = 0; i < out.size(); i += 4) {
    float r = px_[i], g = px_[i + 1], b = px_[i + 2], a = px_[i + 3];
    // Light brighter than the coverage saturates: it shows as fully opaque colour.
    a = std::max({a, std::min(1.0f, std::max({r, g, b}))});
    // Empty pixels stay zero and skip the division. A pixel with colour 0.5 and alpha 0.25 was
    // raised to alpha 0.5 above, so it comes out as full colour at half opacity.
    if (a > 0) {
      out[i] = to8(r / a);
      out[i + 1] = to8(g / a);
      out[i + 2] = to8(b / a);
    }
    out[i + 3] = to8(a);
  }
  return out;
}

std::vector<std::uint8_t> Canvas::rgb8() const {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_ * 3);
  for (std::size_t i = 0, j = 0; j < out.size(); i += 4, j += 3) {
    out[j] = to8(px_[i]);
    out[j + 1] = to8(px_[i + 1]);
    out[j + 2] = to8(px_[i + 2]);
  }
  return out;
}

std::vector<std::uint8_t> encodePng(const Canvas& c) {
  std::vector<std::uint8_t> rows = c.rgba8();
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) throw std::runtime_error("libpng: out of memory");
  // libpng reports an error by jumping back here, which is where the structs are freed before
  // throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: write failed");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, c.width(), c.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < c.height(); y++)
    png_write_row(png, rows.data() + static_cast<std::size_t>(y) * c.width() * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::uint8_t> encodeBmp(const Canvas& c) {
  std::vector<std::uint8_t> rgb = c.rgb8();
  const int w = c.width(), h = c.height();
  // BMP rows fill whole 4-byte words: 3 pixels take 9 bytes and a stride of 12.
  const int stride = (w * 3 + 3) & ~3;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(stride) * h;
  ByteWriter b;
  b.text("BM");
  // 14 bytes of file header and 40 of info header come before the pixels.
  b.u32(54 + dataSize);
  b.u32(0);
  b.u32(54);
  b.u32(40);  // BITMAPINFOHEADER
  b.u32(static_cast<std::uint32_t>(w));
  b.u32(static_cast<std::uint32_t>(h));  // positive: bottom-up rows
  b.u16(1);
  b.u16(24);
  b.u32(0);
  b.u32(dataSize);
  b.u32(2835);  // 72 dpi
  b.u32(2835);
  b.u32(0);
  b.u32(0);
  for (int y = h - 1; y >= 0; y--) {
    const std::uint8_t* row = rgb.data() + static_cast<std::size_t>(y) * w * 3;
    for (int x = 0; x < w; x++) {
      // BMP stores blue first.
      b.u8(row[x * 3 + 2]);
      b.u8(row[x * 3 + 1]);
      b.u8(row[x * 3]);
    }
    for (int p = w * 3; p < stride; p++) b.u8(0);
  }
  return b.bytes;
}

void savePng(const std::string& path, const Canvas& c) {
  writeFile(path, encodePng(c));
}
void saveBmp(const std::string& path, const Canvas& c) {
  writeFile(path, encodeBmp(c));
}

}  // namespace assetgen
