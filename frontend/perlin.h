#pragma once
// TPerlin: two-dimensional gradient noise in [0, 1] on a lattice that wraps with its periods. The
// menu backdrop's particles steer by it.
#include <array>

class TPerlin {
 public:
  static constexpr int BN = 256;
  static constexpr int BM = 255;
  static constexpr int N = 4096;
  static constexpr int NP = 12;
  static constexpr int NM = 4095;
  static constexpr int DEFAULT_NOISE_SIZE = 65536;
  static constexpr int kTableSize = BN + BN + 2;

  int NoiseSizeX = 0;
  int NoiseSizeY = 0;
  int NoiseSizeZ = 0;
  std::array<int, kTableSize> p{};
  std::array<double, kTableSize> g1{};
  std::array<std::array<double, 2>, kTableSize> g2{};

  // Fills the tables from the program's generator; a size of 0 or less means DEFAULT_NOISE_SIZE.
  void Init(int sizeX, int sizeY, int sizeZ);
  static double S_Curve(double t) { return t * t * (3 - 2 * t); }
  static double Lerp(double t, double a, double b) { return a + t * (b - a); }
  double Noise1(double x) const;
  double Noise2(double x, double y) const;
};
