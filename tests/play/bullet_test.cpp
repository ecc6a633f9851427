/*
 * Moves single bullets with do_(), which returns 1 once a shot is over, and checks their path, the
 * arena's edges, their life span and their damage. Each bullet that flies gets its entity from
 * createent() before the first step, since the drawn position, roll or scale is checked too.
 */
#include "play/bullet.h"

#include <gtest/gtest.h>

#include "game_testutil.h"

namespace {

class BulletTest : public ::testing::Test {
 protected:
  void SetUp() override { playtest::resetWorld(); }
  TList<bullet> list;
};

TEST_F(BulletTest, FlightDownTheArenaAndOut) {
  auto b = bullet::Create(400, 300, 90, 0, 1);
  b->createent();
  EXPECT_EQ(b->do_(list), 0);
  EXPECT_NEAR(b->x, 400, 1e-4f);
  EXPECT_FLOAT_EQ(b->y, 315);
  // At 15 units a step, 20 steps reach 300 + 300 = 600; step 21 gives 615 and ends the shot.
  for (int i = 2; i <= 20; ++i) ASSERT_EQ(b->do_(list), 0) << i;
  EXPECT_FLOAT_EQ(b->y, 600);  // the edge itself is inside
  EXPECT_EQ(b->do_(list), 1);
  EXPECT_FLOAT_EQ(b->y, 615);
  EXPECT_FLOAT_EQ(b->collrect.y, 603);
  EXPECT_FLOAT_EQ(b->collrect.w, 24);
  EXPECT_FLOAT_EQ(EntityY(b->entity), -615);
  EXPECT_FLOAT_EQ(EntityRoll(b->entity), 90);
}

TEST_F(BulletTest, ShotNearTheRightEdgeEndsAtOnce) {
  auto b = bullet::Create(790, 300, 0, 0, 1);
  b->createent();
  EXPECT_EQ(b->do_(list), 1);
  EXPECT_FLOAT_EQ(b->x, 805);
}

TEST_F(BulletTest, LifeLimitsAndLooks) {
  // Placed far outside, where only the life ends a shot: an arena shot never lives this long.
  struct Case {
    int lasers;
    int frames;
    float scaleX;
  };
  for (const Case c : {Case{0, 120, 20}, Case{1, 117, 30}}) {
    auto b = bullet::Create(400, 300, 0, c.lasers, 1);
    b->createent();
    EXPECT_FLOAT_EQ(EntityScaleX(b->entity), c.scaleX);
    int n = 0;
    for (; n < 500; ++n) {
      // The position is oldX plus a radius that grows by 15 a step, so this choice brings x back
      // to 400 each time.
      b->oldX = 400 - b->radius - 15;  // keep it in place
      if (b->do_(list) == 1) break;
    }
    // The break skips the last ++n, so the ending step is added here.
    EXPECT_EQ(n + 1, c.frames) << c.lasers;
    EXPECT_FLOAT_EQ(b->collrect.w, 24);
  }
  EXPECT_EQ(bullet::Create(0, 0, 0, 0, 1)->damage, 1);
  EXPECT_EQ(bullet::Create(0, 0, 0, 0, 0)->damage, 0.5f);
  EXPECT_EQ(bullet::Create(0, 0, 0, 1, 1)->damage, 2);
}

}  // namespace
