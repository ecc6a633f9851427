/*
 * Checks the life, movement, size and texture corners of single sparks. Each Update moves a spark,
 * emits one quad into the open batch and returns 1 when the spark is finished; updateSparks then
 * drops it from its list. Tests read the quad back from the batch, so a batch must be open before
 * the first Update. The value of speedmod selects the kind of spark: 0.1 and 0.2 give spinning
 * sparkles, while other values give plain ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles.h"
#include "platform/runtime.h"
#include "play/glshrap.h"
#include "play/particlebatch.h"

namespace {

class SparkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed keeps the random spins and speeds the same on each run.
    seedRandom(5);
    quadBatchBegin(0);
  }
  void TearDown() override { quadBatchEnd(); }

  static std::shared_ptr<glshrap> spark(float angle = 0, float scale = 1) {
    return glshrap::Create(0, 0, angle, 255, 255, 255, scale, 4, 0.6f, 0.6f);
  }
  // Updates until the spark reports its end; the number of that update.
  static int lifetime(glshrap& s) {
    // The bound keeps a spark that never ends from hanging the test; -1 then fails the comparison.
    for (int n = 1; n < 1000; ++n)
      if (s.Update() == 1) return n;
    return -1;
  }
  // Corner i of the last quad, relative to the spark.
  static void corner(const glshrap& s, int i, float& dx, float& dy) {
    // Four vertices make a quad, so the newest begins four before the end. At least one Update
    // must have come first.
    const QuadVertex* v = quadBatchRecorded() + quadBatchVertexCount() - 4;
    dx = v[i].x - s.x;
    dy = v[i].y - s.y;
  }
};

TEST_F(SparkTest, NewDrawsSpeedThenSpinThenCreateDrawsSpeed) {
  seedRandom(21);
  auto s = glshrap::Create(1, 2, 30, 10, 20, 30, 2, 6, 0.2f, 0.4f);
  seedRandom(21);
  // This speed draw is thrown away, because Create draws the speed again, but it still advances
  // the generator. Leaving it out would shift the spin and the final speed.
  randomInt(3, 5);
  const int rot = static_cast<int>(randomFloat(0, 360));
  const float speed = randomFloat(4, 6);
  EXPECT_EQ(s->rot, rot);
  EXPECT_EQ(s->speed, speed);
  EXPECT_EQ(s->g, 20.0f);
  EXPECT_EQ(s->speedmod, 0.3f);
  EXPECT_EQ(s->Alpha, 1);
  EXPECT_EQ(s->texoffsety, 0.4f);
}

TEST_F(SparkTest, LifetimesBySpan) {
  auto plain = spark();
  EXPECT_EQ(lifetime(*plain), 20);
  // The final update emits a quad too, so there are as many quads as updates.
  EXPECT_EQ(quadBatchQuadCount(), 20);
  auto sparkle = spark();
  sparkle->Alpha = 3;
  sparkle->speed = 0.5f;
  sparkle->speedmod = 0.1f;
  sparkle->grow = 1;
  EXPECT_EQ(lifetime(*sparkle), 61);
}

TEST_F(SparkTest, RemovedFromTheListAtTheTwentiethUpdate) {
  TList<glshrap> sparks;
  sparks.addLast(spark());
  for (int i = 0; i < 19; ++i) updateSparks(sparks);
  EXPECT_EQ(sparks.size(), 1u);
  updateSparks(sparks);
  EXPECT_TRUE(sparks.empty());
}

TEST_F(SparkTest, SpeedModSetsTheStep) {
  auto steady = spark();
  steady->speedmod = 0;
  steady->speed = 2;
  auto faster = spark();
  faster->speed = 2;
  float lastSteady = 0;
  float lastFaster = 0;
  for (int i = 1; i <= 5; ++i) {
    steady->Update();
    faster->Update();
    EXPECT_FLOAT_EQ(steady->x - lastSteady, 2);
    // speedmod is added to the speed before the move: from 2 the first step is 2.3 and the fifth
    // 3.5.
    EXPECT_NEAR(faster->x - lastFaster, 2 + 0.3f * i, 1e-4);
    lastSteady = steady->x;
    lastFaster = faster->x;
  }
}

TEST_F(SparkTest, GrowingSparkleSpinsWithRot) {
  auto s = spark(30, 1);
  s->speedmod = 0.1f;
  s->grow = 1;
  const int rot0 = s->rot;
  s->Update();
  EXPECT_FLOAT_EQ(s->scale, 1.25f);
  EXPECT_EQ(s->rot, rot0 + 1);
  float dx, dy;
  corner(*s, 0, dx, dy);
  // Corner 0 lies at 135 degrees from the spin. The spin is read after Update, which has already
  // added 1 to it.
  const double a = (s->rot + 135) * M_PI / 180;
  EXPECT_NEAR(dx, 5 * 1.25 * std::cos(a), 1e-3);
  EXPECT_NEAR(dy, 5 * 1.25 * std::sin(a), 1e-3);
  s->grow = 0;
  s->Update();
  // Without grow the sparkle gains 0.05 an update instead of 0.25.
  EXPECT_FLOAT_EQ(s->scale, 1.3f);
}

TEST_F(SparkTest, ShrinkingSparkleIsTwiceAsWide) {
  auto s = spark(0, 2);
  s->speedmod = 0.2f;
  s->Update();
  EXPECT_FLOAT_EQ(s->scale, 1.95f);
  float dx, dy;
  corner(*s, 3, dx, dy);
  const double a = (s->rot + 45) * M_PI / 180;
  // The x half is 10 and the y half 5, both times the scale, with the angle taken from the spin.
  EXPECT_NEAR(dx, 10 * 1.95 * std::cos(a), 1e-3);
  EXPECT_NEAR(dy, 5 * 1.95 * std::sin(a), 1e-3);
}

TEST_F(SparkTest, NearlyPointOneIsAPlainSparkAlignedToFlight) {
  auto s = spark(60, 1);
  // Slightly off 0.1f, so it no longer counts as a sparkle: the scale stays 1 and the quad follows
  // the flight angle of 60 instead of the spin.
  s->speedmod = 0.1000001f;
  s->Update();
  EXPECT_EQ(s->scale, 1);
  float dx, dy;
  corner(*s, 0, dx, dy);
  const double a = (60 + 135) * M_PI / 180;
  EXPECT_NEAR(dx, 10 * std::cos(a), 1e-3);
  EXPECT_NEAR(dy, 10 * std::sin(a), 1e-3);
  const QuadVertex* v = quadBatchRecorded();
  // The texture cell is 0.2 wide, from the offset 0.6 to 0.8.
  EXPECT_FLOAT_EQ(v[0].s, 0.8f);
  EXPECT_FLOAT_EQ(v[0].t, 0.8f);
  EXPECT_FLOAT_EQ(v[2].s, 0.6f);
  EXPECT_FLOAT_EQ(v[2].t, 0.6f);
}

TEST_F(SparkTest, ZeroScaleStillMovesAndEndsOnTime) {
  auto s = spark(0, 0);
  const float x0 = s->x;
  EXPECT_EQ(lifetime(*s), 20);
  EXPECT_GT(s->x, x0);
  const QuadVertex* v = quadBatchRecorded();
  // Opposite corners coincide, so the quad has no area, yet it is still emitted.
  EXPECT_EQ(v[0].x, v[2].x);
  EXPECT_EQ(v[0].y, v[2].y);
}

TEST_F(SparkTest, LowSpeedMaxCanFlyBackwards) {
  for (int i = 0; i < 200; ++i) {
    auto s = glshrap::Create(0, 0, 0, 255, 255, 255, 1, 1, 0, 0);
    ASSERT_GE(s->speed, -1);
    ASSERT_LT(s->speed, 1);
    // Update first adds 0.3 to the speed, so a draw just below zero would still move forwards;
    // below -0.5 the step is surely negative.
    if (s->speed < -0.5f) {
      s->Update();
      EXPECT_LT(s->x, 0);
      return;
    }
  }
  FAIL() << "no negative speed drawn";
}

TEST_F(SparkTest, CollisionBoxesTouchAtTheEdge) {
  auto s = spark();
  s->x = 100;
  s->y = -200;  // arena (100, 200)
  // The spark's box reaches 10 to the right, so 110 touches and 110.5 does not.
  EXPECT_EQ(s->checkcollisions(rect::Create(110, 205, 5, 5)), 1);
  EXPECT_EQ(s->checkcollisions(rect::Create(110.5f, 205, 5, 5)), 0);
  s->collsize = 1;
  EXPECT_EQ(s->checkcollisions(rect::Create(102, 198, 5, 5)), 1);
  EXPECT_EQ(s->checkcollisions(rect::Create(103, 198, 5, 5)), 0);
}

#ifndef __SANITIZE_ADDRESS__
// Compares addresses alone and never reads through the old pointer. Address sanitizer builds skip
// it, since they hold freed memory back from reuse.
TEST_F(SparkTest, AFinishedSparksStorageIsReused) {
  auto first = spark();
  const glshrap* where = first.get();
  first.reset();
  auto next = spark();
  EXPECT_EQ(next.get(), where);
}
#endif

}  // namespace
