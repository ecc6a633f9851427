/*
 * Checks an enemy that waits, then homes in on the ship with a huge energy and no score value.
 * Position, box and shield entity are read after single updates, and the trail is counted in the
 * spark list.
 */
#include "play/invincibleenemy.h"

#include <gtest/gtest.h>

#include "enemy_testutil.h"

namespace {

using InvincibleEnemyTest = enemytest::KindTest;

TEST_F(InvincibleEnemyTest, EnergyByDifficultyAndFlags) {
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    auto e = invincibleenemy::Create(100, 100, "", 1, 0, 0);
    EXPECT_EQ(e->energy, 10000.0f * d);
    EXPECT_EQ(e->isbullet, 1);
    EXPECT_EQ(e->isinv, 1);
    EXPECT_EQ(e->value, 0);
  }
  auto e = invincibleenemy::Create(100, 100, "", 1, 0, 0);
  EXPECT_EXPLOSION_SIZE(*e, 20.0f);
}

// Update 61 is the first to move: 100 + 2 = 102, with the 10 wide box starting at 102 - 5 = 97.
// The nudge throws it 7 - 2 = 5 units back, to 97.
TEST_F(InvincibleEnemyTest, HomesAfterSixtyFramesWithASmallBoxAndItsShield) {
  ship->x = 400;
  ship->y = 100;
  auto e = invincibleenemy::Create(100, 100, "", 2, 0, 0);
  run(*e, 60);
  EXPECT_EQ(e->x, 100);
  step(*e);
  EXPECT_NEAR(e->x, 102, 1e-4f);
  EXPECT_NEAR(e->collrect.x, 97, 1e-4f);
  EXPECT_EQ(e->collrect.w, 10);
  EXPECT_NEAR(EntityX(e->e), e->x, 1e-3f);
  EXPECT_NEAR(EntityZ(e->e), 5, 1e-3f);
  // A hit that does not kill throws it 7 - speed units back.
  e->nudge();
  EXPECT_NEAR(e->x, 97, 1e-4f);
}

// Time held at 0 yields no sparks. The last held step leaves time at 1, so the next 12 updates end
// at 2 to 13.
TEST_F(InvincibleEnemyTest, TrailEveryFourthFrameNeverDuringTheWait) {
  auto e = invincibleenemy::Create(100, 100, "", 0, 0, 0);
  for (int i = 0; i < 40; ++i) {
    e->time = 0;  // the owner holds time during the warp
    step(*e);
  }
  EXPECT_TRUE(sparks.empty());
  run(*e, 12);  // time 2..13: 4, 8, 12
  ASSERT_EQ(sparks.size(), 3u);
  auto s = sparks.first();
  EXPECT_EQ(s->speedmod, 0);
  EXPECT_EQ(s->g, 255);
  EXPECT_EQ(s->r, 0);
  EXPECT_NEAR(s->y, -100, 1e-4f);
}

}  // namespace
