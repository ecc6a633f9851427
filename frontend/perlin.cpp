#include "frontend/perlin.h"

#include <cmath>
#include <utility>

#include "platform/runtime.h"

namespace {

struct Lattice {
  int b0, b1;
  double r0, r1;
};

// A coordinate that is not finite has no cell; the callers answer 0 for it, as the clamp would.
Lattice latticeOf(double v, int period) {
  const double t = v + TPerlin::N;
  const double whole = std::floor(t);
  // The remainder is brought into 0..period-1 so the wrap holds below zero as well as above.
  double cell = std::fmod(whole, static_cast<double>(period));
  if (cell < 0) cell += period;
  Lattice l;
  l.b0 = static_cast<int>(cell) & TPerlin::BM;
  l.b1 = ((l.b0 + 1) % period) & TPerlin::BM;
  l.r0 = t - whole;
  l.r1 = l.r0 - 1;
  return l;
}

double clampNoise(double n) {
  if (!(n >= 0)) return 0;  // also NaN
  if (n > 1) return 1;
  return n;
}

double drawGradientComponent() {
  return (randomInt(0, 511) - 256) / 256.0;
}

}  // namespace

void TPerlin::Init(int sizeX, int sizeY, int sizeZ) {
  NoiseSizeX = sizeX > 0 ? sizeX : DEFAULT_NOISE_SIZE;
  NoiseSizeY = sizeY > 0 ? sizeY : DEFAULT_NOISE_SIZE;
  NoiseSizeZ = sizeZ > 0 ? sizeZ : DEFAULT_NOISE_SIZE;
  for (int i = 0; i < BN; ++i) {
    p[i] = i;
    g1[i] = drawGradientComponent();
    const double gx = drawGradientComponent();
    const double gy = drawGradientComponent();
    const double length = std::sqrt(gx * gx + gy * gy);
    // Both draws at 256 give no direction: that entry stays (0, 0) and adds nothing, rather than
    // turning every value near it into NaN.
    if (length > 0) {
      g2[i] = {gx / length, gy / length};
    } else {
      g2[i] = {0, 0};
    }
  }
  for (int i = BN - 1; i >= 0; --i) {
    const int j = randomInt(0, BM);
    std::swap(p[i], p[j]);
  }
  for (int i = 0; i < BN + 2; ++i) {
    p[BN + i] = p[i];
    g1[BN + i] = g1[i];
    g2[BN + i] = g2[i];
  }
}

double TPerlin::Noise1(double x) const {
  if (!std::isfinite(x) || NoiseSizeX <= 0) return 0;
  const Lattice l = latticeOf(x, NoiseSizeX);
  const double s = S_Curve(l.r0);
  const double u = l.r0 * g1[p[l.b0]];
  const double v = l.r1 * g1[p[l.b1]];
  return clampNoise(0.5 + Lerp(s, u, v));
}

double TPerlin::Noise2(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y) || NoiseSizeX <= 0 || NoiseSizeY <= 0) return 0;
  const Lattice lx = latticeOf(x, NoiseSizeX);
  const Lattice ly = latticeOf(y, NoiseSizeY);
  const int i = p[lx.b0];
  const int j = p[lx.b1];
  const int b00 = p[i + ly.b0];
  const int b10 = p[j + ly.b0];
  const int b01 = p[i + ly.b1];
  const int b11 = p[j + ly.b1];
  const double sx = S_Curve(lx.r0);
  const double sy = S_Curve(ly.r0);
  auto at = [this](int b, double rx, double ry) { return rx * g2[b][0] + ry * g2[b][1]; };
  const double a = Lerp(sx, at(b00, lx.r0, ly.r0), at(b10, lx.r1, ly.r0));
  const double b = Lerp(sx, at(b01, lx.r0, ly.r1), at(b11, lx.r1, ly.r1));
  return clampNoise(0.5 + Lerp(sy, a, b));
}
