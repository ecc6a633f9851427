/*
 * Checks TPerlin's tables and its one- and two-dimensional noise by properties, not stored values:
 * range, period, continuity and the value at whole coordinates. Init fills the tables from the
 * global random generator, so a test that needs a repeatable field seeds first, through seeded().
 * Many comparisons are exact, which works because their inputs are exact in binary.
 */
#include "frontend/perlin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace {

// Seeding has to come before Init, which draws the tables; the other way round the field would
// depend on earlier tests.
TPerlin seeded(int seed, int sx = 10, int sy = 10) {
  seedRandom(seed);
  TPerlin n;
  n.Init(sx, sy, 10);
  return n;
}

TEST(PerlinTest, SizesAtOrBelowZeroTakeTheDefault) {
  struct Case {
    int in;
    int period;
  };
  for (Case c : {Case{0, 65536}, Case{-3, 65536}, Case{1, 1}, Case{10, 10}, Case{70000, 70000}}) {
    TPerlin n;
    n.Init(c.in, c.in, c.in);
    EXPECT_EQ(n.NoiseSizeX, c.period) << c.in;
    EXPECT_EQ(n.NoiseSizeY, c.period) << c.in;
    EXPECT_EQ(n.NoiseSizeZ, c.period) << c.in;
  }
}

// The first 256 entries are the real table. The 258 after them repeat it, so an index up to 513
// reads the same values without wrapping.
TEST(PerlinTest, TablesArePermutationAndUnitGradientsRepeated) {
  TPerlin n = seeded(7);
  std::array<int, 256> sorted{};
  std::copy_n(n.p.begin(), 256, sorted.begin());
  std::sort(sorted.begin(), sorted.end());
  // A sorted copy equal to its own indexes proves that each value from 0 to 255 occurs exactly
  // once.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
  for (int i = 0; i < 258; ++i) {
    EXPECT_EQ(n.p[256 + i], n.p[i]);
    EXPECT_EQ(n.g1[256 + i], n.g1[i]);
    EXPECT_EQ(n.g2[256 + i], n.g2[i]);
  }
  for (int i = 0; i < 256; ++i) {
    EXPECT_GE(n.g1[i], -1.0);
    EXPECT_LT(n.g1[i], 1.0);
    EXPECT_NEAR(std::hypot(n.g2[i][0], n.g2[i][1]), 1.0, 1e-12);
  }
}

TEST(PerlinTest, CurveAndLerp) {
  EXPECT_EQ(TPerlin::S_Curve(0), 0);
  EXPECT_EQ(TPerlin::S_Curve(0.5), 0.5);
  EXPECT_EQ(TPerlin::S_Curve(1), 1);
  // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
  EXPECT_EQ(TPerlin::S_Curve(0.25), 0.15625);
  EXPECT_EQ(TPerlin::Lerp(0.25, 2, 6), 3);
}

// At a whole coordinate the offset to the corner is zero, so its gradient adds nothing and the
// result is the middle of the range.
TEST(PerlinTest, LatticePointsGiveOneHalf) {
  TPerlin n = seeded(11);
  for (int x = -4200; x <= 4200; x += 7) {
    EXPECT_EQ(n.Noise1(x), 0.5) << x;
    for (int y : {-9000, -4097, -4096, -1, 0, 3, 99}) EXPECT_EQ(n.Noise2(x, y), 0.5) << x << "," << y;
  }
}

TEST(PerlinTest, StaysWithinZeroToOne) {
  // Size 0 selects the 65536 period, so the sweep from -20 to 20 does not repeat itself.
  TPerlin n = seeded(3, 0, 0);
  double lo = 1, hi = 0;
  for (double x = -20; x < 20; x += 0.173) {
    for (double y = -20; y < 20; y += 0.219) {
      const double v = n.Noise2(x, y);
      ASSERT_TRUE(v >= 0 && v <= 1) << x << "," << y << " gives " << v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    const double v1 = n.Noise1(x);
    ASSERT_TRUE(v1 >= 0 && v1 <= 1) << x;
  }
  // Not flat: the field has features to steer by.
  EXPECT_LT(lo, 0.3);
  EXPECT_GT(hi, 0.7);
}

TEST(PerlinTest, PeriodTenAlongBothAxesAlsoFarBelowZero) {
  TPerlin n = seeded(5);
  // Quarters and eighths are exact in binary, so shifted points share their fractions exactly.
  for (double x : {0.25, 3.625, -7.5, -4096.375, -5000.125, -123456.75}) {
    for (double y : {0.125, -2.75, -4100.5, -70000.25}) {
      const double v = n.Noise2(x, y);
      for (int k : {-30, -1, 1, 7, 400}) {
        EXPECT_EQ(n.Noise2(x + 10.0 * k, y), v) << x << "," << y << " k " << k;
        EXPECT_EQ(n.Noise2(x, y + 10.0 * k), v) << x << "," << y << " k " << k;
      }
      EXPECT_EQ(n.Noise1(x + 10.0), n.Noise1(x));
    }
  }
}

TEST(PerlinTest, ContinuousAcrossCellsWrapAndZero) {
  TPerlin n = seeded(9);
  // The sweep crosses cell edges, the period's wrap and the point where the shifted coordinate
  // changes sign (-4096), and runs on far below it.
  for (double start : {-4110.0, -60000.0, 10.0}) {
    // A power of two keeps each step exact. 30 * 1024 steps cover 30 units, three whole periods in
    // x and one and a half in y.
    const double h = 1.0 / 1024;
    double prev2 = n.Noise2(start, start * 0.5);
    double prev1 = n.Noise1(start);
    double worst = 0;
    for (int i = 1; i <= 30 * 1024; ++i) {
      const double x = start + i * h;
      const double v2 = n.Noise2(x, start * 0.5 + i * h * 0.5);
      const double v1 = n.Noise1(x);
      worst = std::max({worst, std::fabs(v2 - prev2), std::fabs(v1 - prev1)});
      prev2 = v2;
      prev1 = v1;
    }
    // Unit gradients keep the slope below a few units per unit.
    EXPECT_LT(worst, 4 * h) << "from " << start;
  }
}

TEST(PerlinTest, ZeroGradientDrawStaysFinite) {
  // One entry in about a thousand tables draws (256, 256): find such a table.
  TPerlin n;
  bool found = false;
  for (int seed = 1; seed < 40000 && !found; ++seed) {
    seedRandom(seed);
    n.Init(10, 10, 10);
    for (int i = 0; i < 256 && !found; ++i) found = n.g2[i][0] == 0 && n.g2[i][1] == 0;
  }
  // Without this the checks below could pass on an ordinary table. A zero vector has no length to
  // divide by, so it must stay zero rather than become NaN.
  ASSERT_TRUE(found);
  for (double x = -12; x < 12; x += 0.37) {
    for (double y = -12; y < 12; y += 0.41) {
      const double v = n.Noise2(x, y);
      ASSERT_TRUE(v >= 0 && v <= 1) << x << "," << y;
    }
  }
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) EXPECT_EQ(n.Noise2(x, y), 0.5);
}

TEST(PerlinTest, NonFiniteInputOrNoTablesGiveZero) {
  TPerlin n = seeded(2);
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    // 0 is the answer for unusable input, and differs from the 0.5 of a whole coordinate.
    EXPECT_EQ(n.Noise1(bad), 0);
    EXPECT_EQ(n.Noise2(bad, 0.3), 0);
    EXPECT_EQ(n.Noise2(0.3, bad), 0);
  }
  EXPECT_EQ(n.Noise2(1e300, -1e300), 0.5);  // whole numbers at that size
  TPerlin fresh;
  EXPECT_EQ(fresh.Noise2(0.3, 0.4), 0);
}

}  // namespace
