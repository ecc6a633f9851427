/*
 * Drives the quad batch as a frame would: begin, colour and corners, end, then a look at the
 * recorded vertices and counts. The batch is shared state behind free functions, so each read
 * shows the batch ended last. A colour applies to the corners that follow it, and four corners
 * make one quad.
 */
#include "platform/particles.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(QuadBatch, RecordsQuadsInOrderWithClampedColours) {
  quadBatchBegin(7);
  EXPECT_TRUE(quadBatchOpen());
  const float s[4] = {0.2f, 0, 0, 0.2f}, t[4] = {0.2f, 0.2f, 0, 0};
  const float x[4] = {1, 2, 3, 4}, y[4] = {-1, -2, -3, -4};
  quadBatchEmit(255, 128, 0, 1.5f, s, t, x, y, 50);  // 0..255 channels show at full strength
  // The fractions become bytes by rounding: 0.5 * 255 = 127.5 gives 128, and 0.075 * 255 = 19.125
  // gives 19.
  quadBatchColor(0.5f, -3, 0, 0.075f);
  for (int i = 0; i < 4; ++i) quadBatchVertex(s[i], t[i], x[i] * 10, y[i], 0);
  quadBatchEnd();
  EXPECT_FALSE(quadBatchOpen());

  ASSERT_EQ(quadBatchQuadCount(), 2);
  ASSERT_EQ(quadBatchVertexCount(), 8);
  const QuadVertex* v = quadBatchRecorded();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].s, s[i]);
    EXPECT_FLOAT_EQ(v[i].t, t[i]);
    EXPECT_FLOAT_EQ(v[i].x, x[i]);
    EXPECT_FLOAT_EQ(v[i].y, y[i]);
    EXPECT_FLOAT_EQ(v[i].z, 50);
    EXPECT_EQ(v[i].r, 255);
    EXPECT_EQ(v[i].g, 255);
    EXPECT_EQ(v[i].b, 0);
    EXPECT_EQ(v[i].a, 255);
  }
  EXPECT_EQ(v[4].r, 128);  // nearest 255th
  EXPECT_EQ(v[4].g, 0);
  EXPECT_EQ(v[4].a, 19);
  EXPECT_FLOAT_EQ(v[7].x, 40);
}

TEST(QuadBatch, ReusesOneArrayAndIgnoresCornersOutsideABatch) {
  quadBatchReserve();
  const QuadVertex* first = nullptr;
  for (int frame = 0; frame < 3; ++frame) {
    quadBatchBegin(1);
    quadBatchColor(1, 1, 1, 1);
    // Each x is its own corner index, exact in a float, so the first x left in the array tells
    // where the last part began.
    for (int i = 0; i < 20000 * 4; ++i) quadBatchVertex(0, 0, float(i), 0, 0);
    quadBatchEnd();
    if (!first) first = quadBatchRecorded();
    EXPECT_EQ(quadBatchRecorded(), first);  // no new array from frame to frame
    EXPECT_EQ(quadBatchQuadCount(), 20000);
  }
  // Past one part the array starts over: it holds the last part, the counts cover the whole batch.
  EXPECT_EQ(quadBatchRecorded()[0].x, float(kQuadBatchPart * 4));
  quadBatchVertex(0, 0, 0, 0, 0);
  EXPECT_EQ(quadBatchVertexCount(), 80000);
  quadBatchBegin(1);
  EXPECT_EQ(quadBatchQuadCount(), 0);  // a new batch starts empty
  quadBatchEnd();
}

TEST(QuadBatch, ColoursOutsideTheRangeOrNotANumberClampToTheEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  quadBatchBegin(1);
  // NaN fails every ordered comparison, and converting an out-of-range float to a byte is
  // undefined, so the clamp must come first and still send NaN to 0.
  quadBatchColor(nan, 1e30f, -1e30f, 1.0f / 255);
  quadBatchVertex(0, 0, 0, 0, 0);
  quadBatchEnd();
  const QuadVertex& v = quadBatchRecorded()[0];
  EXPECT_EQ(v.r, 0);
  EXPECT_EQ(v.g, 255);
  EXPECT_EQ(v.b, 0);
  EXPECT_EQ(v.a, 1);
}

}  // namespace
