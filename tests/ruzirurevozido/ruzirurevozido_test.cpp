/*
 * Checks the helpers for bearings, overlap tests, display mode labels, drawing state and key
 * names, mostly with tables of inputs and results. The boundary values matter most, since touching
 * counts as a hit for two rectangles but not for a rectangle and a circle. Drawing state is
 * global, so tests that change it reset it before they end.
 */
#include "ruzirurevozido/ruzirurevozido.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/draw2d.h"
#include "platform/runtime.h"

namespace {

struct AngleCase {
  float x2, y2, expected;
};

// Screen y grows downward, so (0, -10) is straight up and gives 0. Straight down gives -180, not
// 180, and two equal points give 0.
TEST(GetAngle, BearingClockwiseFromUpInEveryQuadrant) {
  const AngleCase cases[] = {
      {0, -10, 0},   {10, 0, 90},     {0, 10, -180},   {-10, 0, -90}, {10, -10, 45},
      {10, 10, 135}, {-10, 10, -135}, {-10, -10, -45}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(getAngle(0, 0, c.x2, c.y2), c.expected, 1e-4) << c.x2 << "," << c.y2;
  }
  // Away from the origin too.
  EXPECT_NEAR(getAngle(100, 100, 100, 50), 0, 1e-4);
  EXPECT_NEAR(getAngle(100, 100, 150, 100), 90, 1e-4);
}

// A bearing of 0 points up, while angle 0 of cosDegrees and sinDegrees points right, so 90 is
// taken off before moving. For a target straight to the right the bearing is 90, which becomes 0,
// and the cosine of 1 moves along x.
TEST(GetAngle, MinusNinetyMovesTowardThePoint) {
  const float targets[][2] = {{30, -40}, {-25, 5}, {7, 90}, {-60, -60}};
  for (const auto& t : targets) {
    double a = getAngle(0, 0, t[0], t[1]) - 90.0;
    double len = std::hypot(t[0], t[1]);
    EXPECT_NEAR(cosDegrees(a) * len, t[0], 1e-3);
    EXPECT_NEAR(sinDegrees(a) * len, t[1], 1e-3);
  }
}

struct OverlapCase {
  const char* what;
  rect a, b;
  int expected;
};

// Comparisons with NaN are false, so a broken position or size has to come out as no overlap. A
// test written as "not apart" would report a hit instead.
TEST(RectOverlap, EdgesAndCornersCount) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const OverlapCase cases[] = {
      {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, 1},
      {"shared right edge", {0, 0, 10, 10}, {10, 0, 5, 5}, 1},
      {"shared bottom edge", {0, 0, 10, 10}, {0, 10, 5, 5}, 1},
      {"shared corner", {0, 0, 10, 10}, {10, 10, 5, 5}, 1},
      {"zero size on the border", {0, 0, 10, 10}, {10, 4, 0, 0}, 1},
      {"just right of it", {0, 0, 10, 10}, {10.01f, 0, 5, 5}, 0},
      {"just above it", {0, 0, 10, 10}, {0, -5.01f, 5, 5}, 0},
      {"NaN position", {0, 0, 10, 10}, {nan, 0, 5, 5}, 0},
      {"NaN size", {0, 0, nan, 10}, {2, 2, 1, 1}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rectCollide(c.a, c.b), c.expected) << c.what;
    EXPECT_EQ(rectCollide(c.b, c.a), c.expected) << c.what << " (swapped)";
    EXPECT_EQ(rectOverlap(c.a.x, c.a.y, c.a.w, c.a.h, c.b.x, c.b.y, c.b.w, c.b.h), c.expected) << c.what;
  }
}

TEST(Rect, CreateAndDefaults) {
  rect r;
  EXPECT_EQ(r.x + r.y + r.w + r.h, 0);
  rect c = rect::Create(1, 2, -3, 4);
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.y, 2);
  // A negative width is kept as given, without swapping edges.
  EXPECT_EQ(c.w, -3);
  EXPECT_EQ(c.h, 4);
}

TEST(Rect, DrawIsAPlainFilledRectangle) {
  clearRecordedDraws();
  setScale(2, 2);
  rect::Create(5, 6, 7, 8).draw();
  ASSERT_EQ(recordedDraws().size(), 1u);
  const auto& d = recordedDraws()[0];
  EXPECT_EQ(d.kind, DrawKind::Rect);
  // Position and size are recorded unscaled, with the scale of 2 kept apart in scaleX.
  EXPECT_EQ(d.x, 5);
  EXPECT_EQ(d.w, 7);
  EXPECT_EQ(d.scaleX, 2);  // the current scale, none of its own
  resetDrawing();
}

// The depth field is a label set by Create, getDepth2 returns the number, and getDepth works out a
// label of its own. They differ at depth 1, where the field is empty but getDepth says Full
// Screen.
TEST(GraphicsMode, LabelFollowsDepth) {
  struct Case {
    int depth;
    const char* created;
    const char* reported;
  };
  const Case cases[] = {{32, "Full Screen", "Full Screen"},
                        {16, "Full Screen", "Full Screen"},
                        {0, "Windowed", "Windowed"},
                        {24, "", ""},
                        {1, "", "Full Screen"},
                        {7, "", ""}};
  for (const auto& c : cases) {
    auto m = graphicsMode::Create(1024, 768, c.depth);
    EXPECT_EQ(m->width, 1024);
    EXPECT_EQ(m->getHeight(), 768);
    EXPECT_EQ(m->getDepth2(), c.depth);
    EXPECT_EQ(m->depth, c.created) << c.depth;
    EXPECT_EQ(m->getDepth(), c.reported) << c.depth;
  }
  graphicsMode fresh;
  EXPECT_EQ(fresh.getWidth(), 3);
  EXPECT_EQ(fresh.getHeight(), 3);
}

TEST(ResetDrawing, PlainStateButFontKept) {
  ImageFont font = loadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 12);
  setFont(font);
  setBlendMode(kBlendAdditive);
  setAlpha(0.2f);
  setScale(3, 4);
  setRotation(45);
  setColor(1, 2, 3);
  resetDrawing();
  float sx = 0, sy = 0;
  getScale(sx, sy);
  int r = 0, g = 0, b = 0;
  getColor(r, g, b);
  EXPECT_EQ(getBlendMode(), kBlendAlpha);
  EXPECT_EQ(getAlpha(), 1);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(getRotation(), 0);
  // White is the plain colour: three channels of 255 make 765.
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_EQ(getFont(), font);
  setFont(nullptr);
}

TEST(UnusedHelpers, CircleKeyNamesAndDot) {
  rect r = rect::Create(0, 0, 10, 10);
  // The circle's centre is 5 from the right edge at x = 10, equal to its radius, so it misses; at
  // 14.9 the distance is 4.9 and it hits. A centre inside the rectangle has distance 0, so even a
  // radius of 0.1 is enough.
  EXPECT_EQ(rectCircleCollide(r, 15, 5, 5), 0);  // distance exactly the radius: not closer
  EXPECT_EQ(rectCircleCollide(r, 14.9f, 5, 5), 1);
  EXPECT_EQ(rectCircleOverlap(0, 0, 10, 10, 5, 5, 0.1f), 1);
  EXPECT_EQ(keyCodeToName(8), "Backspace");
  EXPECT_EQ(keyCodeToName(32), "Space");
  EXPECT_EQ(keyCodeToName(65), "A");
  EXPECT_EQ(keyCodeToName(112), "F1");
  EXPECT_EQ(keyCodeToName(160), "Shift (Left)");
  // Codes without a name give an empty string, at both ends of the range 0 to 255.
  EXPECT_EQ(keyCodeToName(0), "");
  EXPECT_EQ(keyCodeToName(255), "");
  EXPECT_NEAR(directionDot(1, 1, 0, 0), 0.41f + 0.941246f, 1e-6);
}

}  // namespace
