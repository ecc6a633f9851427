/*
 * Drives tstreak2d one frame at a time through add, draw and Update, then reads its point list and
 * the lines the drawing layer recorded. The scales, line width, blend mode and recorded draws are
 * global, so the fixture saves or resets what the trail touches. A test clears the record before a
 * draw it wants to see alone, because draws pile up until then.
 */
#include "frontend/mousetrail.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw2d.h"
#include "shell/globals.h"

namespace {

class MouseTrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedX_ = xScale;
    savedY_ = yScale;
    // The two scales differ so a mix-up shows: the expected width is 2 * 1.5 = 3, and the y scale
    // would give 4.
    xScale = 1.5f;
    yScale = 2.0f;
    clearRecordedDraws();
  }
  void TearDown() override {
    xScale = savedX_;
    yScale = savedY_;
    // Drawing sets the global line width, so it goes back to 1 for whichever test runs next.
    setLineWidth(1);
  }
  static std::vector<DrawRecord> lines() {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : recordedDraws())
      if (r.kind == DrawKind::Line) out.push_back(r);
    return out;
  }
  float savedX_, savedY_;
};

TEST_F(MouseTrailTest, FreshTrailHoldsOnePointAndDrawsNothing) {
  auto s = tstreak2d::Create(120, 80, 255, 200, 100);
  ASSERT_EQ(s->PointList->size(), 1u);
  EXPECT_EQ(s->active, 1);
  EXPECT_FLOAT_EQ(s->Tint, 0.1f);
  EXPECT_EQ(s->lastpoint->x, 120);
  EXPECT_EQ(s->lastpoint->y, 80);
  EXPECT_NE(s->lastpoint, s->PointList->first());  // a copy
  s->draw();
  EXPECT_TRUE(lines().empty());
  s->add(130, 90);
  EXPECT_EQ(s->PointList->size(), 2u);
  EXPECT_EQ(s->lastpoint->x, 130);
  s->draw();
  // The first draw recorded no line, so the total of one comes from the second draw alone.
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_FLOAT_EQ(lines()[0].alpha, 0.1f);
  EXPECT_EQ(lines()[0].x, 120);
  EXPECT_EQ(lines()[0].x2, 130);
  EXPECT_EQ(lines()[0].r, 255);
  EXPECT_EQ(lines()[0].g, 200);
  EXPECT_EQ(lines()[0].b, 100);
}

TEST_F(MouseTrailTest, LengthGrowsToTenThenAlternates) {
  auto s = tstreak2d::Create(0, 0, 255, 255, 255);
  std::vector<int> sizes;
  for (int i = 1; i <= 14; ++i) {
    s->add(static_cast<float>(i), 0);
    sizes.push_back(static_cast<int>(s->PointList->size()));
  }
  // At 10 points an add only drops the oldest; at 9 it appends.
  EXPECT_EQ(sizes, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 10, 9, 10, 9}));
  // Once full, a position is taken every second frame: 10, 12 and 14 were not.
  std::vector<float> xs;
  for (auto p : *s->PointList) xs.push_back(p->x);
  EXPECT_EQ(xs, (std::vector<float>{3, 4, 5, 6, 7, 8, 9, 11, 13}));
}

TEST_F(MouseTrailTest, SegmentsFadeTowardTheTail) {
  auto s = tstreak2d::Create(10, 10, 255, 255, 255);
  for (int i = 1; i < 10; ++i) s->add(10.0f + 10 * i, 10.0f + 5 * i);
  ASSERT_EQ(s->PointList->size(), 10u);
  s->draw();
  const auto drawn = lines();
  ASSERT_EQ(drawn.size(), 9u);
  // Ten points make nine segments, oldest first, so alpha runs from 0.1 at the tail to 0.9 at the
  // pointer.
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(drawn[k].alpha, 0.1f * (k + 1), 1e-5) << k;
    EXPECT_FLOAT_EQ(drawn[k].lineWidth, 2 * 1.5f);
    EXPECT_TRUE(drawn[k].lineSmooth);
    EXPECT_EQ(drawn[k].blend, kBlendAlpha);
    // Window pixels: the y scale plays no part.
    EXPECT_EQ(drawn[k].scaleX, 1);
    EXPECT_EQ(drawn[k].scaleY, 1);
    EXPECT_EQ(drawn[k].x, 10.0f + 10 * k);
    EXPECT_EQ(drawn[k].y2, 10.0f + 5 * (k + 1));
  }
  EXPECT_FALSE(getLineSmoothing()) << "the trail leaves no smoothing behind";
  EXPECT_EQ(getAlpha(), 1);
  EXPECT_EQ(getBlendMode(), kBlendAlpha);
}

TEST_F(MouseTrailTest, TrailAtRestCollapsesOntoThePointer) {
  auto s = tstreak2d::Create(0, 0, 255, 255, 255);
  for (int i = 1; i <= 12; ++i) s->add(20.0f * i, 0);
  // Twelve adds leave 9 points. Each further pair appends one and drops one, so 20 adds bring in
  // 10 resting positions and push out the 9 old ones.
  for (int i = 0; i < 20; ++i) s->add(500, 300);
  for (auto p : *s->PointList) {
    EXPECT_EQ(p->x, 500);
    EXPECT_EQ(p->y, 300);
  }
  clearRecordedDraws();
  s->draw();
  for (const DrawRecord& r : lines()) {
    EXPECT_EQ(r.x, r.x2);
    EXPECT_EQ(r.y, r.y2);
  }
}

TEST_F(MouseTrailTest, UpdateTrimsByMode) {
  struct Case {
    int mode;
    int left;
  };
  // From five points, mode 0 drops two and mode 1 drops one; the other modes tried here drop none.
  for (Case c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{-1, 5}}) {
    auto s = tstreak2d::Create(0, 0, 255, 255, 255);
    for (int i = 1; i < 5; ++i) s->add(static_cast<float>(i), 0);
    s->Update(c.mode);
    EXPECT_EQ(static_cast<int>(s->PointList->size()), c.left) << c.mode;
  }
  auto s = tstreak2d::Create(0, 0, 255, 255, 255);
  // Trimming a one-point trail twice must stop at empty, and drawing and adding must still work
  // from there.
  s->Update(0);
  s->Update(0);
  EXPECT_TRUE(s->PointList->empty());
  s->draw();
  s->add(5, 5);
  EXPECT_EQ(s->PointList->size(), 1u);
}

}  // namespace
