/*
 * Exercises the 2D drawing state and the log of draws without opening a window. Each test sets
 * state through the setters, draws, then reads the result back through the getters or
 * recordedDraws(), whose newest entry last() returns. The state is global, so the fixture puts
 * most of it back to plain values and empties the log before and after every test that uses it.
 */
#include "platform/draw2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/draw2d_test_support.h"

namespace {

using Draw2d = testimg::Draw2dTest;

TEST_F(Draw2d, AlphaIsClampedToZeroOne) {
  // NAN has its own row because every ordered comparison with it is false, so a clamp can let it
  // through; it has to come out as 0.
  const struct { float in, out; } cases[] = {{-0.2f, 0}, {0, 0}, {0.35f, 0.35f}, {1, 1}, {3, 1}, {NAN, 0}};
  for (const auto& c : cases) {
    setAlpha(c.in);
    EXPECT_FLOAT_EQ(getAlpha(), c.out) << c.in;
  }
}

TEST_F(Draw2d, StateIsPlainDataSetAndQueriedAnytime) {
  // Each channel is clamped to 0..255 by itself: 300 becomes 255, -5 becomes 0.
  setColor(300, -5, 128);
  int r, g, b;
  getColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 128);
  setScale(0.5f, 2);
  float sx, sy;
  getScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 0.5f);
  EXPECT_FLOAT_EQ(sy, 2);
  setBlendMode(kBlendAdditive);
  setBlendMode(9);  // not a mode: ignored
  EXPECT_EQ(getBlendMode(), kBlendAdditive);
  setClearColor(1, 2, 3);
  getClearColor(r, g, b);
  EXPECT_EQ(r + g + b, 6);
}

TEST_F(Draw2d, EachDrawIsRecordedWithTheStateInForce) {
  setColor(10, 20, 30);
  setAlpha(0.5f);
  setBlendMode(kBlendAdditive);
  setLineWidth(2);
  drawRect(5, 6, 7, 8);
  drawOval(100, 50, 10, 20);
  drawLine(1, 2, 30, 40, false);
  setClearColor(9, 8, 7);
  clearScreen();
  const auto& d = recordedDraws();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].kind, DrawKind::Rect);
  EXPECT_FLOAT_EQ(d[0].x, 5);
  EXPECT_FLOAT_EQ(d[0].w, 7);
  // Bounds are stored with the record: y 6 plus height 8 gives 14.
  EXPECT_FLOAT_EQ(d[0].maxY, 14);
  EXPECT_EQ(d[0].g, 20);
  EXPECT_FLOAT_EQ(d[0].alpha, 0.5f);
  EXPECT_EQ(d[0].blend, kBlendAdditive);
  EXPECT_EQ(d[1].kind, DrawKind::Oval);
  EXPECT_FLOAT_EQ(d[1].maxX, 110);
  EXPECT_EQ(d[2].kind, DrawKind::Line);
  EXPECT_FLOAT_EQ(d[2].x2, 30);
  EXPECT_FLOAT_EQ(d[2].y2, 40);
  EXPECT_FLOAT_EQ(d[2].lineWidth, 2);
  EXPECT_EQ(d[3].kind, DrawKind::Clear);
  // A clear is logged with the clear colour, so r is 9 and not the 10 of setColor.
  EXPECT_EQ(d[3].r, 9);
  clearRecordedDraws();
  EXPECT_TRUE(recordedDraws().empty());
}

// The scale applies in the shape's own frame, then the rotation (clockwise on screen), then the
// position: a 10 x 20 box at scale (2, 1) turned 90 degrees lies 20 wide to the left of its corner.
TEST_F(Draw2d, ScaleBeforeRotationAboutThePosition) {
  setScale(2, 1);
  setRotation(90);
  drawRect(100, 100, 10, 20);
  // The turn takes an offset (x, y) to (-y, x). The scaled box spans 0..20 both ways, so x runs
  // from 100 - 20 to 100 and y from 100 to 120; the tolerance absorbs the rounding of the
  // rotation.
  EXPECT_NEAR(last().minX, 80, 1e-4);
  EXPECT_NEAR(last().maxX, 100, 1e-4);
  EXPECT_NEAR(last().minY, 100, 1e-4);
  EXPECT_NEAR(last().maxY, 120, 1e-4);
  EXPECT_FLOAT_EQ(last().rotation, 90);
  EXPECT_FLOAT_EQ(last().scaleX, 2);
}

TEST_F(Draw2d, LineAtScaleOneRunsBetweenItsPoints) {
  drawLine(400, 300, 700, 200);
  EXPECT_FLOAT_EQ(last().minX, 400);
  EXPECT_FLOAT_EQ(last().maxX, 700);
  EXPECT_FLOAT_EQ(last().minY, 200);
  EXPECT_FLOAT_EQ(last().maxY, 300);
}

// A line list is one record however many segments it holds; its points are pixels, which the
// scale and rotation leave alone.
TEST_F(Draw2d, LineListIsOneRecordOfItsSegmentsInPixels) {
  LineList list = createLineList();
  drawLines(list);
  drawLines(nullptr);
  addLine(nullptr, 0, 0, 1, 1);
  EXPECT_TRUE(recordedDraws().empty()) << "nothing to draw";
  EXPECT_TRUE(lineSegments(nullptr).empty());
  setScale(3, 2);
  setRotation(45);
  setColor(200, 0, 0);
  setLineWidth(2);
  addLine(list, 10, 20, 30, 5);
  addLine(list, 30, 5, 50, 40);
  drawLines(list);
  ASSERT_EQ(recordedDraws().size(), 1u);
  const DrawRecord& d = last();
  EXPECT_EQ(d.kind, DrawKind::Lines);
  EXPECT_FLOAT_EQ(d.x, 10);
  EXPECT_FLOAT_EQ(d.y, 20);
  // The record runs from the first segment's start to the last one's end, while the bounds cover
  // every point: minY 5 comes from the joint at (30, 5).
  EXPECT_FLOAT_EQ(d.x2, 50);
  EXPECT_FLOAT_EQ(d.y2, 40);
  EXPECT_FLOAT_EQ(d.minX, 10);
  EXPECT_FLOAT_EQ(d.maxX, 50);
  EXPECT_FLOAT_EQ(d.minY, 5);
  EXPECT_FLOAT_EQ(d.maxY, 40);
  EXPECT_EQ(d.r, 200);
  EXPECT_FLOAT_EQ(d.lineWidth, 2);
  ASSERT_EQ(lineSegments(d.lines).size(), 2u);
  EXPECT_FLOAT_EQ(lineSegments(d.lines)[1].x1, 30);
  clearLines(list);
  drawLines(list);
  // The count is still 1 from the earlier drawing.
  EXPECT_EQ(recordedDraws().size(), 1u) << "an emptied list draws nothing";
}

TEST_F(Draw2d, LongRunsKeepOnlyTheNewestRecords) {
  // The log is bounded and drops old entries; 99999 is exactly representable as a float.
  for (int i = 0; i < 100000; ++i) drawRect(static_cast<float>(i), 0, 1, 1);
  EXPECT_LT(recordedDraws().size(), 100000u);
  EXPECT_FLOAT_EQ(last().x, 99999);
}

}  // namespace

TEST(Draw2dLines, SmoothingIsStateThatLinesRecord) {
  // No fixture here, so the test empties the log itself. It also turns smoothing off at the end,
  // since Draw2dTest::SetUp does not reset it.
  clearRecordedDraws();
  setLineSmoothing(false);
  drawLine(0, 0, 10, 0);
  setLineSmoothing(true);
  drawLine(0, 0, 10, 0);
  drawLine(0, 0, 0, 10);
  ASSERT_EQ(recordedDraws().size(), 3u);
  EXPECT_FALSE(recordedDraws()[0].lineSmooth);
  EXPECT_TRUE(recordedDraws()[1].lineSmooth);
  EXPECT_TRUE(recordedDraws()[2].lineSmooth) << "stays on until turned off";
  setLineSmoothing(false);
  clearRecordedDraws();
}
