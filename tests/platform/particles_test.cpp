#include "platform/particles.h"

#include <gtest/gtest.h>

namespace {

TEST(QuadBatch, RecordsQuadsInOrderWithClampedColours) {
  quadBatchBegin(7);
  EXPECT_TRUE(quadBatchOpen());
  const float s[4] = {0.2f, 0, 0, 0.2f}, t[4] = {0.2f, 0.2f, 0, 0};
  const float x[4] = {1, 2, 3, 4}, y[4] = {-1, -2, -3, -4};
  quadBatchEmit(255, 128, 0, 1.5f, s, t, x, y, 50);  // 0..255 channels show at full strength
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
    EXPECT_FLOAT_EQ(v[i].r, 1);
    EXPECT_FLOAT_EQ(v[i].g, 1);
    EXPECT_FLOAT_EQ(v[i].b, 0);
    EXPECT_FLOAT_EQ(v[i].a, 1);
  }
  EXPECT_FLOAT_EQ(v[4].r, 0.5f);
  EXPECT_FLOAT_EQ(v[4].g, 0);
  EXPECT_FLOAT_EQ(v[4].a, 0.075f);
  EXPECT_FLOAT_EQ(v[7].x, 40);
}

TEST(QuadBatch, ReusesOneArrayAndIgnoresCornersOutsideABatch) {
  quadBatchReserve(20000);
  const QuadVertex* first = nullptr;
  for (int frame = 0; frame < 3; ++frame) {
    quadBatchBegin(1);
    quadBatchColor(1, 1, 1, 1);
    for (int i = 0; i < 20000 * 4; ++i) quadBatchVertex(0, 0, float(i), 0, 0);
    quadBatchEnd();
    if (!first) first = quadBatchRecorded();
    EXPECT_EQ(quadBatchRecorded(), first);  // no new array from frame to frame
    EXPECT_EQ(quadBatchQuadCount(), 20000);
  }
  quadBatchVertex(0, 0, 0, 0, 0);
  EXPECT_EQ(quadBatchVertexCount(), 80000);
  quadBatchBegin(1);
  EXPECT_EQ(quadBatchQuadCount(), 0);  // a new batch starts empty
  quadBatchEnd();
}

}  // namespace
