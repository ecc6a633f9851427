/*
 * Runs a spreader frame by frame and checks its five-shot fan, its spin, its energy on each
 * difficulty and that it keeps its place. The shots land in the fixture's list, and shotAngles
 * reads their angles back, so the expected values depend on the firing order: centre first, then
 * one side, then the other.
 */
#include "play/spreader.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemy_testutil.h"

namespace {

using SpreaderTest = enemytest::KindTest;

TEST_F(SpreaderTest, FanAlongItsHeading) {
  auto s = spreader::Create(200, 200, "", 0, 0, 30);
  EXPECT_EQ(s->spinspeed, 0);
  run(*s, 120);  // fires at attacktimer 120
  EXPECT_EQ(shotAngles(), (std::vector<float>{0, -15, -30, 15, 30}));
  for (const auto& shot : shots.toVector()) {
    EXPECT_EQ(shot->bullettype, 1);
    EXPECT_EQ(shot->speed, 3);
  }
}

// With an interval of 30, fans leave at frames 120 and 150. A spin of 2 a frame gives 2 * 120 =
// 240 for the first and 2 * 30 = 60 more for the second.
TEST_F(SpreaderTest, SuccessiveFansTurnWithTheSpin) {
  auto s = spreader::Create(200, 200, "", 2, 0, 30);
  run(*s, 150);
  const auto all = shotAngles();
  ASSERT_EQ(all.size(), 10u);
  EXPECT_NEAR(all[5] - all[0], 60, 1e-3f);
  EXPECT_NEAR(all[0], 240, 1e-3f);  // ang after 120 frames
}

TEST_F(SpreaderTest, NeverFiresWithoutAnInterval) {
  auto s = spreader::Create(200, 200, "", 2, 0, 0);
  run(*s, 500);
  EXPECT_TRUE(shots.empty());
  auto n = spreader::Create(200, 200, "", 2, 0, -5);
  run(*n, 500);
  EXPECT_TRUE(shots.empty());
}

TEST_F(SpreaderTest, StaysPutAndIsNotPushing) {
  // Both stand on the same point, so any pushing between overlapping enemies would show as a
  // changed x.
  auto a = spreader::Create(200, 200, "", 1, 0, 30);
  auto b = spreader::Create(200, 200, "", 1, 0, 30);
  enemies.addLast(a);
  enemies.addLast(b);
  for (int i = 0; i < 100; ++i) {
    step(*a);
    step(*b);
  }
  a->nudge();
  EXPECT_EQ(a->x, 200);
  EXPECT_EQ(b->x, 200);
  EXPECT_EQ(a->collrect.w, 40);
  const float energies[] = {7, 14, 20};
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    EXPECT_EQ(spreader::Create(0, 0, "", 1, 0, 30)->energy, energies[d - 1]);
  }
  EXPECT_EXPLOSION_SIZE(*a, 12.0f);
}

}  // namespace
