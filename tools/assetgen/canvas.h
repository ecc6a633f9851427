#pragma once
// A float RGBA canvas (premultiplied) with anti-aliased shapes drawn from distance functions, and
// the PNG and BMP encoders for it. Light is added, paint is laid over: neon on glass.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/common.h"

namespace assetgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};
Color rgb(int r, int g, int b, float a = 1.0f);
Color lerp(Color a, Color b, float t);
Color grey(Color c);  // luminance, same alpha

// Signed distances in pixels: negative inside.
float sdSegment(Vec2 p, Vec2 a, Vec2 b);
float sdCircle(Vec2 p, Vec2 c, float r);
float sdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
float sdPolygon(Vec2 p, const std::vector<Vec2>& poly);
float sdPolyline(Vec2 p, const std::vector<Vec2>& line);  // unsigned, to the nearest segment
// Anti-aliased coverage of a shape at distance d.
inline float coverage(float d) {
  return clamp01(0.5f - d);
}

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Paint c (straight alpha) over the pixel with the given coverage.
  void over(int x, int y, Color c, float cover);
  // Add light: rgb += c.rgb * k, and the pixel becomes that much more opaque.
  void add(int x, int y, Color c, float k);
  // Calls f(x, y, centre) for every pixel; centre is (x + 0.5, y + 0.5).
  void each(const std::function<void(int, int, Vec2)>& f);

  // Shapes given as a distance function over pixel centres.
  void fill(const std::function<float(Vec2)>& sd, Color c);
  // A bright core of the given half-width and a soft halo of radius glow around the shape's outline
  // (or, with inside = true, around the filled shape).
  void glow(const std::function<float(Vec2)>& sd, Color c, float core, float glow, float strength = 1.0f,
            bool inside = false);

  void greyOut(float brightness);  // to luminance, scaled
  void multiplyAlpha(float k);

  // 8-bit straight-alpha RGBA rows, top row first.
  std::vector<std::uint8_t> rgba8() const;
  // 8-bit RGB composited over black (for formats without alpha).
  std::vector<std::uint8_t> rgb8() const;

  float* at(int x, int y) { return &px_[(static_cast<std::size_t>(y) * w_ + x) * 4]; }
  const float* at(int x, int y) const { return &px_[(static_cast<std::size_t>(y) * w_ + x) * 4]; }

 private:
  int w_, h_;
  std::vector<float> px_;
};

std::vector<std::uint8_t> encodePng(const Canvas& c);
std::vector<std::uint8_t> encodeBmp(const Canvas& c);  // 24-bit, bottom-up
void savePng(const std::string& path, const Canvas& c);
void saveBmp(const std::string& path, const Canvas& c);

}  // namespace assetgen
