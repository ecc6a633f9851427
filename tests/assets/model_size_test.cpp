// The models come out about as large as the game's collision boxes once each kind's scale is applied,
// with the bosses above every enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/b3d.h"
#include "tests/assets/asset_dir.h"

namespace {

struct Extent {
  float w = 0, h = 0;  // across x and y, in model units
};

Extent extentOf(const std::string& file) {
  B3dModel m = readB3DFile(assetPath("models/" + file));
  float lx = 1e9f, hx = -1e9f, ly = 1e9f, hy = -1e9f;
  for (const B3dSurface& s : m.surfaces)
    for (const B3dVertex& v : s.vertices) {
      lx = std::min(lx, v.x);
      hx = std::max(hx, v.x);
      ly = std::min(ly, v.y);
      hy = std::max(hy, v.y);
    }
  return m.empty() ? Extent{} : Extent{hx - lx, hy - ly};
}

struct Sized {
  const char* file;
  float scaleX, scaleY;  // the copy's scale as its kind sets it
  float size;            // the larger of the scaled width and height, about the collision box
};

const Sized kSized[] = {
    {"pbship.b3d", 9, 9, 16},       {"bullet.b3d", 20, 15, 24},     {"grunt1.b3d", 12, 9, 30},
    {"grunt2.b3d", 12, 12, 30},     {"grunt3.b3d", 12, 12, 30},     {"grunt4.b3d", 12, 12, 30},
    {"grunt5.b3d", 12, 12, 30},     {"grunt6.b3d", 12, 12, 30},     {"grunt7.b3d", 10, 13, 30},
    {"grunt8.b3d", 12, 12, 30},     {"grunt9.b3d", 12, 12, 30},     {"grunt10.b3d", 12, 12, 30},
    {"grunt11.b3d", 12, 12, 30},    {"grunt12.b3d", 12, 12, 30},    {"generator.b3d", 10, 10, 60},
    {"tank.b3d", 8, 10, 60},        {"spinner.b3d", 15, 15, 60},    {"electrode.b3d", 15, 15, 60},
    {"fourway.b3d", 12, 12, 40},    {"spreader.b3d", 12, 12, 40},   {"threeway.b3d", 10, 13, 30},
    {"ringshot.b3d", 13, 13, 30},   {"triplering.b3d", 13, 13, 30}, {"harvester.b3d", 13, 13, 30},
    {"mine.b3d", 15, 15, 30},       {"shuriken.b3d", 10, 10, 30},   {"triplecrawler.b3d", 20, 20, 60},
    {"minigunner.b3d", 12, 12, 14}, {"orbiter.b3d", 12, 12, 20},    {"49boss2.b3d", 16, 16, 80},
    {"bigboss.b3d", 16, 16, 80},
};

float scaledSize(const Sized& s) {
  Extent e = extentOf(s.file);
  return std::max(e.w * s.scaleX, e.h * s.scaleY);
}

TEST(ModelSize, EachKindIsAboutAsLargeAsItsBox) {
  SKIP_WITHOUT_ASSETS();
  for (const Sized& s : kSized) {
    SCOPED_TRACE(s.file);
    float size = scaledSize(s);
    EXPECT_GT(size, s.size * 0.7f);
    EXPECT_LT(size, s.size * 1.4f);
  }
}

TEST(ModelSize, BossesDwarfEveryEnemy) {
  SKIP_WITHOUT_ASSETS();
  float boss1 = 0, boss2 = 0, largestEnemy = 0;
  for (const Sized& s : kSized) {
    const std::string f = s.file;
    float size = scaledSize(s);
    if (f == "49boss2.b3d")
      boss1 = size;
    else if (f == "bigboss.b3d")
      boss2 = size;
    else
      largestEnemy = std::max(largestEnemy, size);
  }
  EXPECT_GT(boss1, largestEnemy * 1.2f);
  EXPECT_GT(boss2, boss1);
  // and busier: more triangles than any enemy model
  auto triangles = [](const char* file) {
    int n = 0;
    for (const B3dSurface& s : readB3DFile(assetPath(std::string("models/") + file)).surfaces)
      n += static_cast<int>(s.triangles.size());
    return n;
  };
  int most = 0;
  for (const Sized& s : kSized)
    if (std::string(s.file).find("boss") == std::string::npos) most = std::max(most, triangles(s.file));
  EXPECT_GT(triangles("49boss2.b3d"), most);
  EXPECT_GT(triangles("bigboss.b3d"), most);
}

TEST(ModelSize, BorderFramesTheArena) {
  SKIP_WITHOUT_ASSETS();
  // Turned by 90 degrees and scaled 104 to 105, the frame's inside must match the 800 by 600 arena:
  // its model x spans the arena's height and its y the width, and the frame is thin.
  Extent e = extentOf("border.b3d");
  EXPECT_NEAR(e.w * 105, 600, 40);
  EXPECT_NEAR(e.h * 105, 800, 40);
}

TEST(ModelSize, EveryModelHasNormalsAndBrushes) {
  SKIP_WITHOUT_ASSETS();
  for (const char* f : {"pbship.b3d", "grunt1.b3d", "bigboss.b3d", "bgsphere.b3d", "qmlogo.b3d"}) {
    SCOPED_TRACE(f);
    B3dModel m = readB3DFile(assetPath(std::string("models/") + f));
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(m.hasNormals);
    for (const B3dSurface& s : m.surfaces) EXPECT_GE(s.brush, 0);
  }
}

}  // namespace
