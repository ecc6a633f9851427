// Every image the game loads: the particle atlas, the menu's title, buttons, panels and arrows, the
// achievement icons, the sky and metal textures, the zap and blob pictures.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/strokefont.h"

namespace assetgen {

namespace {

const Color kCyan = rgb(40, 220, 255);
const Color kMagenta = rgb(255, 50, 210);
const Color kNavy = rgb(10, 18, 48);
const Color kWhite = rgb(255, 255, 255);

// ---------------------------------------------------------------------------------------------
// Particle atlas: 5 by 5 cells of 0.2 texture units; white light whose alpha carries the shape.

void particleAtlas(const std::string& path) {
  const int size = 512;
  const float cell = size / 5.0f;
  Canvas c(size, size);
  // Each cell's picture as intensity over local coordinates -1..1 (the cell's half-width is 1).
  auto softGlow = [](float u, float v) {
    float r = std::sqrt(u * u + v * v);
    // smoothstep with its edges reversed falls from 1 at 0.7 to 0 at 0.95, so the light ends
    // before the cell border and cannot bleed into the neighbouring cell.
    return std::exp(-r * r * 4.0f) * smoothstep(0.95f, 0.7f, r);
  };
  auto spark = [](float u, float v) {
    float r = std::sqrt(u * u + v * v);
    float core = smoothstep(0.28f, 0.12f, r);
    // Each ray is thin across one axis and fades along the other: the first term is the horizontal
    // ray, the second the vertical one.
    float rays = std::exp(-std::fabs(v) * 28.0f) * smoothstep(0.9f, 0.2f, std::fabs(u)) +
                 std::exp(-std::fabs(u) * 28.0f) * smoothstep(0.9f, 0.2f, std::fabs(v));
    return std::min(1.0f, core + 0.8f * rays) * smoothstep(0.95f, 0.8f, r);
  };
  auto sparkle = [](float u, float v) {
    float r = std::sqrt(u * u + v * v);
    float core = std::exp(-r * r * 30.0f);
    float halo = 0.35f * std::exp(-r * r * 6.0f);
    float cross = std::exp(-std::fabs(v) * 40.0f) * std::pow(std::max(0.0f, 1 - std::fabs(u)), 2.0f) +
                  std::exp(-std::fabs(u) * 40.0f) * std::pow(std::max(0.0f, 1 - std::fabs(v)), 2.0f);
    // Turns the coordinates by 45 degrees (0.7071 is 1 / sqrt 2), so the diagonal rays use the
    // same formula as the upright cross. The factor 1.6 ends them at 0.625 from the centre, where
    // the main rays reach 1.
    float du = (u + v) * 0.7071f, dv = (u - v) * 0.7071f;
    float diag =
        0.5f * (std::exp(-std::fabs(dv) * 50.0f) * std::pow(std::max(0.0f, 1 - 1.6f * std::fabs(du)), 2.0f) +
                std::exp(-std::fabs(du) * 50.0f) * std::pow(std::max(0.0f, 1 - 1.6f * std::fabs(dv)), 2.0f));
    return std::min(1.0f, core + halo + cross + diag) * smoothstep(0.98f, 0.85f, r);
  };
  auto brightCore = [](float u, float v) {
    float r = std::sqrt(u * u + v * v);
    return std::min(1.0f, smoothstep(0.62f, 0.35f, r) + 0.5f * std::exp(-r * r * 5.0f)) *
           smoothstep(0.95f, 0.75f, r);
  };
  auto ring = [](float u, float v) {
    float r = std::sqrt(u * u + v * v);
    // Needs no cut-off: at r = 1 the sum is about 0.0005, which rounds to 0 in eight bits.
    return std::exp(-std::pow((r - 0.6f) * 9.0f, 2.0f)) + 0.2f * std::exp(-r * r * 6.0f);
  };
  auto square = [](float u, float v) {
    // The larger of the two coordinates is constant along a square outline, as r is along a
    // circle.
    float m = std::max(std::fabs(u), std::fabs(v));
    return smoothstep(0.8f, 0.55f, m) * 0.8f + 0.2f * std::exp(-(u * u + v * v) * 3.0f);
  };
  using Shape = std::function<float(float, float)>;
  struct Cell {
    int col, row;
    Shape shape;
  };
  // Twelve of the 25 cells are filled, some with the same shape; the others stay transparent.
  const Cell cells[] = {{0, 0, softGlow}, {1, 0, spark},      {2, 0, ring},    {3, 0, square},
                        {4, 0, sparkle},  {0, 1, brightCore}, {3, 3, sparkle}, {4, 3, brightCore},
                        {1, 1, softGlow}, {2, 1, spark},      {0, 2, ring},    {1, 2, square}};
  for (const Cell& k : cells) {
    // A cell is 102.4 pixels wide, so the edges are truncated: column 0 covers 0 to 101 and column
    // 1 starts at 102. One cell's end and the next one's start come from the same product, so
    // there is neither gap nor overlap.
    int x0 = static_cast<int>(k.col * cell), x1 = static_cast<int>((k.col + 1) * cell);
    int y0 = static_cast<int>(k.row * cell), y1 = static_cast<int>((k.row + 1) * cell);
    for (int y = y0; y < y1 && y < size; y++)
      for (int x = x0; x < x1 && x < size; x++) {
        // Measured from the true, fractional centre of the cell: pixel 0 of column 0 gives (0.5 -
        // 51.2) / 51.2, about -0.99.
        float u = ((x + 0.5f) - (k.col + 0.5f) * cell) / (cell / 2);
        float v = ((y + 0.5f) - (k.row + 0.5f) * cell) / (cell / 2);
        float a = clamp01(k.shape(u, v));
        float* p = c.at(x, y);
        // Four equal values are premultiplied white; rgba8 divides the alpha out again and leaves
        // pure white with the shape in its alpha.
        p[0] = p[1] = p[2] = p[3] = a;
      }
  }
  savePng(path, c);
}

// ---------------------------------------------------------------------------------------------
// Menu pieces.

void title(const std::string& path) {
  const int w = 640, h = 160;
  Canvas c(w, h);
  const std::string text = "PRISMBOLT";
  const float unit = 11.0f;
  float tw = textWidth(text, unit);
  Strokes s = layoutText(text, Vec2{(w - tw) / 2, 26}, unit);
  // Coloured halo first, then the white-hot core, shaded cyan to magenta from left to right.
  c.each([&](int x, int y, Vec2 p) {
    float d = sdStrokes(p, s);
    Color col = lerp(kCyan, kMagenta, smoothstep(60, 580, p.x));
    // Where d is 0 the factor is 0.9 + 1 = 1.9. The surplus is kept in the float canvas and
    // saturates on export, which is what makes the strokes look hot.
    c.add(x, y, col, 0.9f * std::exp(-d / 7.0f) + coverage(d - 4.0f));
    c.add(x, y, kWhite, 0.85f * coverage(d - 1.6f));
  });
  // The prism: a light beam strikes a triangle under the name and leaves it as a spectrum.
  Vec2 apex{320, 108}, left{300, 142}, right{340, 142};
  std::vector<Vec2> tri = {apex, right, left};
  c.each([&](int x, int y, Vec2 p) {
    float d = sdPolygon(p, tri);
    c.add(x, y, kWhite, coverage(std::fabs(d) - 1.0f) + 0.5f * std::exp(-std::fabs(d) / 4.0f));
    // The glass goes on after the rim, so it halves the light already inside the triangle; the
    // beams added below keep their full strength.
    c.over(x, y, rgb(30, 40, 90, 0.5f), coverage(d));
    // incoming white beam from the left
    float beam = sdSegment(p, Vec2{70, 128}, Vec2{308, 128});
    // The last factor fades the beam in between x 70 and 200, so it has no hard left end.
    c.add(x, y, kWhite, (coverage(beam - 0.8f) + 0.5f * std::exp(-beam / 3.0f)) * smoothstep(70, 200, p.x));
    // outgoing spectrum to the right, fanning out
    if (p.x > 328) {
      // t is 0 near the prism and 1 at x = 570, while the half-height of the fan grows from 2 to
      // 18 pixels. Past 570 the fade below is 0.
      float t = (p.x - 328) / (570 - 328);
      float spread = 2 + t * 16;
      float rel = (p.y - 128) / spread;  // -1..1 across the fan
      if (std::fabs(rel) < 1.2f) {
        float hue = clamp01((rel + 1) / 2);
        // Three overlapping humps for red, green and blue. y grows downwards, so the top of the
        // fan (hue 0) gives 1, 0, 0, the middle (0.5) gives 0, 1, 0 and the bottom (1) gives 0, 0,
        // 1.
        Color spec = {clamp01(1.5f - std::fabs(hue * 4 - 0.5f)), clamp01(1.5f - std::fabs(hue * 4 - 2.0f)),
                      clamp01(1.5f - std::fabs(hue * 4 - 3.5f)), 1};
        float fade = smoothstep(1.0f, 0.0f, t) * smoothstep(1.2f, 0.8f, std::fabs(rel));
        c.add(x, y, spec, 0.9f * fade);
      }
    }
  });
  savePng(path, c);
}

// A glass plate with a neon rim: the shared look of buttons and boxes.
void plate(Canvas& c, Vec2 centre, Vec2 half, float radius, Color rim, float fillAlpha) {
  c.each([&](int x, int y, Vec2 p) {
    float d = sdRoundBox(p, centre, half, radius);
    // 0 at the plate's top edge and 1 at its bottom, so the glass darkens downwards.
    float t = clamp01((p.y - (centre.y - half.y)) / (2 * half.y));
    Color fill = lerp(rgb(30, 50, 110), kNavy, t);
    fill.a = fillAlpha;
    c.over(x, y, fill, coverage(d));
    c.add(x, y, rim, coverage(std::fabs(d) - 1.1f) + 0.55f * std::exp(-std::fabs(d) / 2.5f));
    // a thin inner sheen just under the top edge
    float sheen = std::fabs(d + 4.0f);
    if (p.y < centre.y) c.add(x, y, kWhite, 0.12f * coverage(sheen - 0.6f));
  });
}

void menuButton(const std::string& path) {
  Canvas c(200, 64);
  // Leaves 7 pixels at the sides and 6 above and below, room for the rim's glow to fade out.
  plate(c, Vec2{100, 32}, Vec2{93, 26}, 12, kCyan, 0.78f);
  savePng(path, c);
}

void buttonHighlight(const std::string& path) {
  Canvas c(208, 72);
  c.each([&](int x, int y, Vec2 p) {
    float d = sdRoundBox(p, Vec2{104, 36}, Vec2{96, 28}, 14);
    // Both branches give 1 on the edge, so there is no visible step. Inside, the light sinks
    // towards 0.55; outside, it fades and the smoothstep below brings it to 0 at 8 pixels, exactly
    // the margin around the box.
    float k = d < 0 ? 0.55f + 0.45f * std::exp(d / 5.0f) : std::exp(-d / 3.0f);
    c.add(x, y, lerp(kCyan, kWhite, 0.35f), k * smoothstep(8, 0, std::max(d, 0.0f)));
  });
  savePng(path, c);
}

void arrow(const std::string& path, bool right) {
  Canvas c(64, 64);
  // The points below describe the left arrow. For the right one the sampled point is flipped
  // across the 64-pixel width, so one set of points serves both.
  auto mirror = [right](Vec2 p) { return right ? Vec2{64 - p.x, p.y} : p; };
  std::vector<Vec2> outer = {{10, 32}, {50, 8}, {50, 56}};
  std::vector<Vec2> inner = {{24, 32}, {42, 21}, {42, 43}};
  c.each([&](int x, int y, Vec2 q) {
    Vec2 p = mirror(q);
    float d = sdPolygon(p, outer) + 3.0f;  // rounded corners
    Color fill = kNavy;
    fill.a = 0.8f;
    c.over(x, y, fill, coverage(d));
    c.add(x, y, kCyan, coverage(std::fabs(d) - 1.2f) + 0.55f * std::exp(-std::fabs(d) / 2.5f));
    float di = sdPolygon(p, inner);
    c.add(x, y, lerp(kCyan, kWhite, 0.5f), 0.8f * coverage(di) + 0.3f * std::exp(-std::max(di, 0.0f) / 2.0f));
  });
  savePng(path, c);
}

// Panel frames: the plain ones are the neon rim, the "2" ones the tinted glass behind it. The tops are
// also drawn mirrored as bottoms; the sides are stretched, so every row of a side is the same.
constexpr int kPanelW = 780;

void containerTop(const std::string& path) {
  Canvas c(kPanelW, 40);
  c.each([&](int x, int y, Vec2 p) {
    // The box reaches from y = 3 to 1997, so only its top edge and upper corners fall on the
    // canvas and its sides run straight off the bottom.
    float d = sdRoundBox(p, Vec2{kPanelW / 2.0f, 1000}, Vec2{kPanelW / 2.0f - 6, 997}, 20);
    c.add(x, y, kCyan, coverage(std::fabs(d) - 1.1f) + 0.5f * std::exp(-std::fabs(d) / 3.0f));
    // bright tab in the middle of the top edge
    float tab = sdSegment(p, Vec2{kPanelW / 2.0f - 90, 3}, Vec2{kPanelW / 2.0f + 90, 3});
    c.add(x, y, lerp(kCyan, kWhite, 0.6f), coverage(tab - 2.0f) + 0.4f * std::exp(-tab / 4.0f));
  });
  savePng(path, c);
}

void containerSides(const std::string& path) {
  Canvas c(kPanelW, 60);
  c.each([&](int x, int y, Vec2 p) {
    // The lines at x = 6 and 774 and their falloff repeat the side edges of the box in
    // containerTop; change them together or the frame shows a step at the joint.
    float d = std::min(std::fabs(p.x - 6), std::fabs(p.x - (kPanelW - 6)));
    c.add(x, y, kCyan, coverage(d - 1.1f) + 0.5f * std::exp(-d / 3.0f));
  });
  savePng(path, c);
}

void containerTop2(const std::string& path) {
  Canvas c(kPanelW, 58);
  c.each([&](int x, int y, Vec2 p) {
    float d = sdRoundBox(p, Vec2{kPanelW / 2.0f, 1000}, Vec2{kPanelW / 2.0f - 4, 996}, 22);
    // The gradient ends in kNavy at the last row, the colour and alpha that containerSides2
    // carries on with.
    Color fill = lerp(rgb(22, 36, 84), kNavy, clamp01(p.y / 58));
    fill.a = 0.55f;
    c.over(x, y, fill, coverage(d));
    c.add(x, y, rgb(60, 110, 200), 0.45f * coverage(std::fabs(d) - 0.7f));
  });
  savePng(path, c);
}

void containerSides2(const std::string& path) {
  Canvas c(kPanelW, 59);
  c.each([&](int x, int y, Vec2 p) {
    // Signed distance to the strip between x = 4 and 776, negative inside: at x = 100 it is
    // max(-96, -676) = -96. The limits match the box in containerTop2.
    float d = std::max(4 - p.x, p.x - (kPanelW - 4));
    Color fill = kNavy;
    fill.a = 0.55f;
    c.over(x, y, fill, coverage(d));
    c.add(x, y, rgb(60, 110, 200), 0.45f * coverage(std::fabs(d) - 0.7f));
  });
  savePng(path, c);
}

void moreBox(const std::string& path) {
  Canvas c(128, 48);
  plate(c, Vec2{64, 24}, Vec2{60, 20}, 10, kMagenta, 0.75f);
  Strokes plus = layoutText("+", Vec2{56, 12}, 4);
  c.each([&](int x, int y, Vec2 p) {
    float d = sdStrokes(p, plus);
    c.add(x, y, kWhite, coverage(d - 1.5f) + 0.4f * std::exp(-d / 3.0f));
  });
  savePng(path, c);
}

// A soft round blob of white light on black; black is the mask colour.
Canvas blob(int size) {
  Canvas c(size, size);
  c.each([&](int x, int y, Vec2 p) {
    float u = (p.x - size / 2.0f) / (size / 2.0f), v = (p.y - size / 2.0f) / (size / 2.0f);
    float r2 = u * u + v * v;
    // Subtracting exp(-7) brings the light to exactly 0 at the rim, and the division keeps the
    // centre at 1. Beyond the rim the value is negative and clamped below, so the corners stay
    // pure black, as the mask needs.
    float k = (std::exp(-r2 * 7.0f) - std::exp(-7.0f)) / (1 - std::exp(-7.0f));
    c.add(x, y, kWhite, std::max(0.0f, k));
  });
  return c;
}

void zap(const std::string& path) {
  Canvas c(64, 64);
  // A fixed seed, so the bolt has the same kinks on every run.
  Rng rng(77);
  std::vector<Vec2> bolt;
  for (int i = 0; i <= 8; i++) {
    float y = 4 + i * 7.0f;
    // Both ends stay on the centre line at y = 4 and y = 60; the seven points between swing up to
    // 9 pixels to either side.
    float jitter = (i == 0 || i == 8) ? 0.0f : rng.range(-9, 9);
    bolt.push_back(Vec2{32 + jitter, y});
  }
  c.each([&](int x, int y, Vec2 p) {
    float d = sdPolyline(p, bolt);
    c.add(x, y, rgb(120, 170, 255), 0.9f * std::exp(-d / 5.0f));
    c.add(x, y, kWhite, coverage(d - 1.2f));
  });
  savePng(path, c);
}

// ---------------------------------------------------------------------------------------------
// Textures for meshes.

float hash3(int x, int y, int z) {
  // Unsigned arithmetic wraps on overflow, so negative lattice points are fine too; spaceSky's
  // offsets do produce them.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // 24 bits fit a float exactly, and the result covers 0 to 1 with both ends included.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.0f;
}

float valueNoise(Vec3 p) {
  // floor, not a plain cast, which would round towards zero: -0.3 must fall in cell -1 with
  // fraction 0.7, or the noise would mirror itself around 0.
  int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y)),
      z0 = static_cast<int>(std::floor(p.z));
  float fx = p.x - x0, fy = p.y - y0, fz = p.z - z0;
  // Eased weights have zero slope at the lattice points, which hides the creases that straight
  // blending leaves between cells.
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  float ux = s(fx), uy = s(fy), uz = s(fz);
  float v[2][2][2];
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++)
      for (int k = 0; k < 2; k++) v[i][j][k] = hash3(x0 + i, y0 + j, z0 + k);
  // Blends the eight corners along x, then y, once for each z face; the last step blends the two
  // faces.
  float a = mix(mix(v[0][0][0], v[1][0][0], ux), mix(v[0][1][0], v[1][1][0], ux), uy);
  float b = mix(mix(v[0][0][1], v[1][0][1], ux), mix(v[0][1][1], v[1][1][1], ux), uy);
  return mix(a, b, uz);
}

// Sums layers of noise, each with half the strength and about twice the detail of the one before.
// Dividing by the summed strengths keeps the result within 0 to 1; octaves must be at least 1, or
// that sum is 0.
float fbm(Vec3 p, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; i++) {
    sum += amp * valueNoise(p);
    norm += amp;
    // The odd factor and the shift keep the lattices of successive layers from lining up.
    p = p * 2.03f + Vec3{17.1f, 3.7f, 9.2f};
    amp *= 0.5f;
  }
  return sum / norm;
}

// Equirectangular starry nebula; sampled on the unit sphere so the seam and the poles match.
void spaceSky(const std::string& path) {
  const int w = 1024, h = 512;
  Canvas c(w, h);
  // Maps a pixel to a unit vector: x runs once around the sphere, y from the north pole at the top
  // to the south pole at the bottom. The left and right edges meet at the same direction, so the
  // noise joins up there.
  auto dirOf = [&](float px, float py) {
    float lon = px / w * 2 * kPi, lat = (0.5f - py / h) * kPi;
    return Vec3{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
  };
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      Vec3 d = dirOf(x + 0.5f, y + 0.5f);
      float n1 = fbm(d * 2.2f + Vec3{5, 1, 3}, 5);
      float n2 = fbm(d * 3.1f + Vec3{-4, 8, 2}, 5);
      float clouds = std::pow(smoothstep(0.42f, 0.78f, n1), 1.6f);
      float wisps = std::pow(smoothstep(0.45f, 0.8f, n2), 2.0f);
      Color a = rgb(40, 60, 200), b = rgb(200, 40, 180), t = rgb(20, 200, 210);
      float* p = c.at(x, y);
      // A dark blue base with blue clouds and magenta wisps; the teal term is a product, so it
      // shows only where both overlap. These lines assign rather than add, so the stars must come
      // after them.
      p[0] = 0.02f + clouds * a.r * 0.8f + wisps * b.r * 0.7f + clouds * wisps * t.r;
      p[1] = 0.02f + clouds * a.g * 0.8f + wisps * b.g * 0.7f + clouds * wisps * t.g;
      p[2] = 0.06f + clouds * a.b * 0.8f + wisps * b.b * 0.7f + clouds * wisps * t.b;
      p[3] = 1;
    }
  Rng rng(2024);
  for (int i = 0; i < 1100; i++) {
    // uniform on the sphere
    float zc = rng.range(-1, 1), lon = rng.range(0, 2 * kPi);
    // Equal steps in height cover equal areas of a sphere; drawing the latitude evenly instead
    // would crowd stars at the poles.
    float lat = std::asin(zc);
    float cx = lon / (2 * kPi) * w, cy = (0.5f - lat / kPi) * h;
    // The fourth power makes most stars faint: a draw of 0.5 gives 0.19, while a draw near 1 gives
    // almost 1.5.
    float bright = std::pow(rng.uniform(), 4.0f) * 1.4f + 0.1f;
    float radius = 0.45f + bright * 0.45f;
    // The floor of 0.15 limits the widening to about 6.7 times; right at a pole it would otherwise
    // grow without bound.
    float stretch = 1.0f / std::max(0.15f, std::cos(lat));  // equirect widens rows near the poles
    float tint = rng.uniform();
    Color col = tint < 0.3f ? rgb(170, 200, 255) : (tint < 0.45f ? rgb(255, 220, 180) : kWhite);
    int rx = static_cast<int>(std::ceil(radius * 3 * stretch)), ry = static_cast<int>(std::ceil(radius * 3));
    for (int y = static_cast<int>(cy) - ry; y <= static_cast<int>(cy) + ry; y++) {
      if (y < 0 || y >= h) continue;
      for (int xx = static_cast<int>(cx) - rx; xx <= static_cast<int>(cx) + rx; xx++) {
        // Carries a star across the seam: column -3 becomes 1021. The extra w is needed because %
        // keeps the sign of a negative number. dx uses the unwrapped xx, so both halves share one
        // centre.
        int x = ((xx % w) + w) % w;
        float dx = (xx + 0.5f - cx) / stretch, dy = y + 0.5f - cy;
        float k = bright * std::exp(-(dx * dx + dy * dy) / (radius * radius));
        c.add(x, y, col, k);
      }
    }
  }
  saveBmp(path, c);
}

// Sphere map of a neon hangar: a cyan horizon, a dark grid floor and a few lamps.
void metal(const std::string& path) {
  const int s = 256;
  Canvas c(s, s);
  const Vec3 lamps[] = {normalize(Vec3{0.5f, 0.7f, -0.5f}), normalize(Vec3{-0.6f, 0.3f, -0.6f}),
                        normalize(Vec3{0.1f, -0.2f, -1.0f})};
  c.each([&](int x, int y, Vec2 p) {
    // y is negated because rows count downwards while the normal's y points up.
    float nx = (p.x - s / 2.0f) / (s / 2.0f), ny = -(p.y - s / 2.0f) / (s / 2.0f);
    float r2 = nx * nx + ny * ny;
    // Corners outside the disc have r2 above 1; the clamp gives them nz = 0 rather than the root
    // of a negative number.
    float nz = std::sqrt(std::max(0.0f, 1 - std::min(r2, 1.0f)));
    // Reflection of the view ray (0, 0, 1) about the normal (nx, ny, -nz).
    Vec3 n{nx, ny, -nz};
    Vec3 v{0, 0, 1};
    // At the centre n is (0, 0, -1), the dot product is -1 and the ray comes back as (0, 0, -1),
    // straight at the viewer.
    Vec3 rdir = v - n * (2 * dot(v, n));
    float up = rdir.y;
    Color sky = lerp(rgb(70, 200, 255), rgb(10, 20, 70), smoothstep(0.0f, 0.8f, up));
    // The edges run downwards, from 0 to -0.7, so the floor gets darker the more steeply the ray
    // points down.
    Color floor = lerp(rgb(50, 30, 90), rgb(8, 6, 20), smoothstep(0.0f, -0.7f, up));
    Color col = up >= 0 ? sky : floor;
    float horizon = std::exp(-std::fabs(up) * 14.0f);
    col = lerp(col, rgb(220, 250, 255), horizon * 0.8f);
    if (up < -0.05f) {
      // Dividing by -up finds where the ray meets a plane one unit below, with grid lines at whole
      // numbers. The test above keeps the divisor away from 0. With x = 0.6 and up = -0.5, gx is
      // 1.2, which lies 0.2 from a line.
      float gx = rdir.x / -up, gz = rdir.z / -up;
      float line = std::min(std::fabs(gx - std::round(gx)), std::fabs(gz - std::round(gz)));
      col =
          lerp(col, rgb(200, 60, 220), 0.6f * smoothstep(0.06f, 0.0f, line) * smoothstep(-0.05f, -0.4f, up));
    }
    float spec = 0;
    // The high exponent leaves a small, sharp spot around each lamp's direction.
    for (Vec3 l : lamps) spec += std::pow(std::max(0.0f, dot(rdir, l)), 60.0f);
    float* px = c.at(x, y);
    px[0] = std::min(1.0f, col.r + spec);
    px[1] = std::min(1.0f, col.g + spec);
    px[2] = std::min(1.0f, col.b + spec);
    px[3] = 1;
  });
  savePng(path, c);
}

// ---------------------------------------------------------------------------------------------
// Achievement icons: a neon badge in the achievement's colour with its own symbol.

using Symbol = std::function<void(Canvas&, Color)>;

void strokesGlow(Canvas& c, const Strokes& s, Color col, float core = 1.3f) {
  c.each([&](int x, int y, Vec2 p) {
    float d = sdStrokes(p, s);
    c.add(x, y, col, 0.8f * std::exp(-d / 2.5f));
    c.add(x, y, lerp(col, kWhite, 0.6f), coverage(d - core));
  });
}

// Paint goes first and the rim light on top, so the fill does not dim the rim. fillK is the fill's
// opacity; sd runs once per pixel of the canvas.
void shapeGlow(Canvas& c, const std::function<float(Vec2)>& sd, Color col, float fillK = 0.55f) {
  c.each([&](int x, int y, Vec2 p) {
    float d = sd(p);
    Color f = col;
    f.a = fillK;
    c.over(x, y, f, coverage(d));
    c.add(x, y, lerp(col, kWhite, 0.5f),
          coverage(std::fabs(d) - 1.0f) + 0.5f * std::exp(-std::fabs(d) / 2.5f));
  });
}

// The lambda copies text, unit and top, because it runs long after this call has returned. A top
// of 0 centres the text vertically, counting six units as its height: at unit 3.4 it starts at
// 21.8.
Symbol textSymbol(const std::string& text, float unit, float top = 0) {
  return [=](Canvas& c, Color col) {
    float tw = textWidth(text, unit);
    Vec2 origin{(64 - tw) / 2, top > 0 ? top : (64 - 6 * unit) / 2};
    strokesGlow(c, layoutText(text, origin, unit), col);
  };
}

// Alternates outer and inner radius, so five points give ten corners 36 degrees apart. y grows
// downwards, so the default turn points the first tip up.
std::vector<Vec2> starPolygon(Vec2 c, float outer, float inner, int points, float turn = -kPi / 2) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; i++) {
    float a = turn + i * kPi / points;
    float r = (i % 2) ? inner : outer;
    v.push_back(Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

Symbol medal(const std::string& number) {
  return [=](Canvas& c, Color col) {
    // ribbon
    std::vector<Vec2> ribbon = {{22, 6}, {30, 6}, {36, 24}, {28, 24}};
    std::vector<Vec2> ribbon2 = {{34, 6}, {42, 6}, {36, 24}, {28, 24}};
    // The smaller of two distances is the union, so the crossing ribbons get one shared outline
    // and no line where they overlap.
    shapeGlow(
        c, [&](Vec2 p) { return std::min(sdPolygon(p, ribbon), sdPolygon(p, ribbon2)); }, rgb(200, 40, 60),
        0.6f);
    shapeGlow(
        c,
        [&](Vec2 p) {
          return sdCircle(p, Vec2{32, 38}, 16);
        },
        col, 0.45f);
    float unit = 2.2f;
    float tw = textWidth(number, unit);
    // Half of the six-unit text height above y = 38 puts the number in the middle of the disc.
    strokesGlow(c, layoutText(number, Vec2{32 - tw / 2, 38 - 3 * unit}, unit), kWhite, 1.0f);
  };
}

Symbol crossedOut(const std::function<float(Vec2)>& thing) {
  return [=](Canvas& c, Color col) {
    shapeGlow(c, thing, col, 0.6f);
    Strokes ring;
    std::vector<Vec2> circle;
    // The 41st point repeats the first; a stroke does not close by itself, so the ring would
    // otherwise have a gap.
    for (int i = 0; i <= 40; i++)
      circle.push_back(Vec2{32 + 20 * std::cos(i * 2 * kPi / 40), 32 + 20 * std::sin(i * 2 * kPi / 40)});
    ring.push_back(circle);
    // The ends lie 14 * sqrt 2, about 19.8, from the centre, so the slash meets the ring of radius
    // 20.
    ring.push_back({Vec2{18, 18}, Vec2{46, 46}});
    strokesGlow(c, ring, rgb(255, 60, 60), 1.6f);
  };
}

// The parametric heart curve, scaled by 1.1 so that it spans x from 14.4 to 49.6. y is subtracted
// because rows grow downwards. No point is repeated: sdPolygon closes the outline itself and
// cannot take an edge of zero length.
std::vector<Vec2> heartPolygon() {
  std::vector<Vec2> v;
  for (int i = 0; i < 48; i++) {
    float t = i * 2 * kPi / 48;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    v.push_back(Vec2{32 + x * 1.1f, 30 - y * 1.1f});
  }
  return v;
}

struct Achievement {
  char letter;
  Color colour;
  Symbol symbol;
};

// The symbols are only stored here and run later from achievementIcon, so each builds its shapes
// inside the lambda or holds copies. Captures by reference appear only in the distance functions,
// which shapeGlow finishes with before it returns.
std::vector<Achievement> achievements() {
  auto star = [](Canvas& c, Color col) {
    auto poly = starPolygon(Vec2{32, 33}, 19, 8, 5);
    shapeGlow(
        c, [&](Vec2 p) { return sdPolygon(p, poly); }, col);
  };
  auto shield = [](Canvas& c, Color col) {
    std::vector<Vec2> s = {{32, 10}, {50, 16}, {48, 36}, {32, 54}, {16, 36}, {14, 16}};
    shapeGlow(
        c, [&](Vec2 p) { return sdPolygon(p, s); }, col, 0.4f);
    auto poly = starPolygon(Vec2{32, 30}, 10, 4.5f, 5);
    shapeGlow(
        c, [&](Vec2 p) { return sdPolygon(p, poly); }, kWhite, 0.8f);
  };
  auto cube = [](Canvas& c, Color col) {
    Vec2 f[4] = {{16, 24}, {38, 24}, {38, 46}, {16, 46}};
    Vec2 b[4] = {{26, 16}, {48, 16}, {48, 38}, {26, 38}};
    Strokes s;
    // Each turn adds one front edge, one back edge and the edge joining them, twelve in all; % 4
    // leads the last corner back to the first.
    for (int i = 0; i < 4; i++) {
      s.push_back({f[i], f[(i + 1) % 4]});
      s.push_back({b[i], b[(i + 1) % 4]});
      s.push_back({f[i], b[i]});
    }
    strokesGlow(c, s, col, 0.9f);
  };
  auto ship = [](Canvas& c, Color col) {
    std::vector<Vec2> s = {{32, 8}, {44, 32}, {32, 27}, {20, 32}};
    shapeGlow(
        c, [&](Vec2 p) { return sdPolygon(p, s); }, col, 0.7f);
    // Builds a symbol and runs it at once; top = 40 sets the number below the hull, which ends at
    // y = 32.
    textSymbol("800", 2.0f, 40)(c, col);
  };
  // This and laser are bare distance functions, not symbols, because crossedOut draws them itself.
  auto bullet = [](Vec2 p) {
    return std::min(sdRoundBox(p, Vec2{32, 34}, Vec2{6, 11}, 2), sdCircle(p, Vec2{32, 23}, 6));
  };
  auto laser = [](Vec2 p) { return sdRoundBox(p, Vec2{32, 32}, Vec2{17, 3}, 3); };
  auto crown = [](Canvas& c, Color col) {
    std::vector<Vec2> s = {{14, 44}, {12, 20}, {22, 30}, {32, 14}, {42, 30}, {52, 20}, {50, 44}};
    shapeGlow(
        c, [&](Vec2 p) { return sdPolygon(p, s); }, col, 0.6f);
    shapeGlow(
        c,
        [&](Vec2 p) {
          return sdRoundBox(p, Vec2{32, 48}, Vec2{18, 3}, 1.5f);
        },
        col, 0.8f);
  };
  auto heart = [](Canvas& c, Color col) {
    auto poly = heartPolygon();
    shapeGlow(
        c, [&](Vec2 p) { return sdPolygon(p, poly); }, col, 0.5f);
    float unit = 2.0f;
    strokesGlow(c, layoutText("40", Vec2{32 - textWidth("40", unit) / 2, 24}, unit), kWhite, 1.0f);
  };
  auto watch = [](Canvas& c, Color col) {
    Strokes s;
    std::vector<Vec2> circle;
    for (int i = 0; i <= 40; i++)
      circle.push_back(Vec2{32 + 18 * std::cos(i * 2 * kPi / 40), 35 + 18 * std::sin(i * 2 * kPi / 40)});
    s.push_back(circle);
    s.push_back({Vec2{32, 35}, Vec2{32, 23}});
    s.push_back({Vec2{32, 35}, Vec2{41, 40}});
    s.push_back({Vec2{28, 11}, Vec2{36, 11}});
    s.push_back({Vec2{32, 11}, Vec2{32, 17}});
    strokesGlow(c, s, col, 1.3f);
  };
  // The letter becomes part of the icon's file name, so it must be unique or one badge overwrites
  // another.
  return {
      {'A', rgb(60, 255, 120), star},
      {'B', rgb(255, 140, 40), shield},
      {'C', rgb(60, 255, 200), cube},
      {'D', rgb(80, 180, 255), textSymbol("20", 3.4f)},
      {'E', rgb(255, 210, 60), ship},
      {'F', rgb(255, 60, 60), textSymbol("100", 2.8f)},
      {'G', rgb(205, 127, 50), medal("10")},
      {'H', rgb(200, 210, 225), medal("20")},
      {'I', rgb(255, 200, 40), medal("30")},
      {'J', rgb(170, 230, 255), medal("40")},
      {'K', rgb(190, 90, 255), medal("50")},
      {'L', rgb(40, 230, 255), textSymbol("11", 3.6f)},
      {'M', rgb(255, 230, 80), crossedOut(bullet)},
      {'N', rgb(255, 240, 170), crown},
      {'O', rgb(255, 60, 220), textSymbol("20M", 2.5f)},
      {'P', rgb(255, 70, 40), textSymbol("60M", 2.5f)},
      {'Q', rgb(255, 70, 120), heart},
      {'R', rgb(80, 255, 160), textSymbol("x10", 2.6f)},
      {'S', rgb(255, 150, 30), crossedOut(laser)},
      {'T', rgb(60, 200, 255), watch},
  };
}

void padlock(Canvas& c) {
  Strokes shackle;
  std::vector<Vec2> arc;
  for (int i = 0; i <= 16; i++) {
    // The angle runs from pi to 2 pi, where the sine is negative, so the arc bulges upwards and
    // its ends meet the body.
    float a = kPi + i * kPi / 16;
    arc.push_back(Vec2{50 + 5 * std::cos(a), 48 + 5 * std::sin(a)});
  }
  shackle.push_back(arc);
  c.each([&](int x, int y, Vec2 p) {
    float body = sdRoundBox(p, Vec2{50, 53}, Vec2{8, 6}, 1.5f);
    float ring = sdStrokes(p, shackle) - 1.4f;
    float d = std::min(body, ring);
    // A dark copy 1.2 pixels larger goes underneath first, so the grey lock stands out on any
    // symbol.
    c.over(x, y, rgb(20, 20, 24, 0.9f), coverage(d - 1.2f));
    c.over(x, y, rgb(200, 200, 200), coverage(d));
  });
}

void achievementIcon(const std::string& dir, const Achievement& a) {
  Canvas c(64, 64);
  Color col = a.colour;
  c.each([&](int x, int y, Vec2 p) {
    float d = sdRoundBox(p, Vec2{32, 32}, Vec2{29, 29}, 11);
    Color fill = lerp(kNavy, col, 0.12f);
    fill.a = 0.92f;
    c.over(x, y, fill, coverage(d));
    c.add(x, y, col, coverage(std::fabs(d) - 1.0f) + 0.45f * std::exp(-std::fabs(d) / 2.0f));
  });
  // The symbol draws on the finished plate; painted earlier, the nearly opaque fill would cover
  // it.
  a.symbol(c, col);
  savePng(dir + "/" + a.letter + "1.png", c);
  // The coloured icon is already saved, so the same canvas can become the locked one. The padlock
  // follows the dimming to keep its own brightness.
  c.greyOut(0.42f);
  padlock(c);
  savePng(dir + "/" + a.letter + "2.png", c);
}

}  // namespace

// Each picture has its own canvas and, where it needs chance, its own seed, so these calls can be
// reordered or dropped without changing the other images.
void writeImages(const std::string& root) {
  const std::string img = root + "/images";
  makeDirs(img);
  makeDirs(root + "/ach");
  particleAtlas(img + "/particletextures.png");
  title(img + "/title copy.png");
  menuButton(img + "/menubutton.png");
  buttonHighlight(img + "/buttonhighlight.png");
  containerTop(img + "/containertop.png");
  containerSides(img + "/containersides.png");
  containerTop2(img + "/containertop2.png");
  containerSides2(img + "/containersides2.png");
  arrow(img + "/leftarrowbutton.png", false);
  arrow(img + "/rightarrowbutton.png", true);
  moreBox(img + "/morebox.png");
  // BMP has no alpha, but these blobs are light on black, so nothing is lost.
  saveBmp(img + "/blob.bmp", blob(32));
  saveBmp(root + "/blob.bmp", blob(64));
  zap(img + "/zap.png");
  metal(img + "/metaltex.png");
  spaceSky(img + "/spacesky1.bmp");
  for (const Achievement& a : achievements()) achievementIcon(root + "/ach", a);
}

}  // namespace assetgen
