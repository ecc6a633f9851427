#include <gtest/gtest.h>

#include <cmath>

#include "game_testutil.h"

namespace {

// Wave 1 from the start on Normal with a fixed seed: the ship strafes left and right and sweeps its
// aim around; early in each life it fires for half a second. The grunts take every life before the
// wave is cleared.
TEST(WholeGameTest, WaveOneUntilGameOver) {
  playtest::resetWorld(20090101);
  const int entitiesBefore = liveEntityCount();
  auto g = game::Create(0);
  g->cent();
  int frames = 0;
  int result = 0;
  int maxLevel = 0;
  for (; frames < 20000 && result == 0; ++frames) {
    const bool left = (frames / 90) % 2 == 0;
    scriptedInput::setKeyDown(37, left);
    scriptedInput::setKeyDown(39, !left);
    scriptedInput::setMouseButton(1, g->gametimer >= 40 && g->gametimer < 70);
    const double a = frames * 3.0 * M_PI / 180;
    scriptedInput::setMouse(static_cast<int>(400 + 300 * std::cos(a)),
                            static_cast<int>(300 + 250 * std::sin(a)));
    playtest::endFrame();
    result = g->Update();
    if (g->level > maxLevel) maxLevel = g->level;
  }
  ASSERT_EQ(result, 1);
  EXPECT_EQ(maxLevel, 1);
  EXPECT_EQ(g->gamequit, 0);
  EXPECT_EQ(g->gamecompleted, 0);
  EXPECT_EQ(g->totalDeath, 4);  // three lives give four deaths
  EXPECT_EQ(g->lives, 0);
  EXPECT_EQ(g->liveslost, 3);
  EXPECT_EQ(g->totalSuicide, 0);
  // Six shots in each of the four lives; every grunt shot down was one kill of 10.
  EXPECT_EQ(g->totalBullets, 4 * 6);
  EXPECT_EQ(g->enemiesshot, 10 - static_cast<int>(g->enemylist.size()));
  EXPECT_EQ(g->score % 100, 10 * g->enemiesshot % 100);
  // The replay itself: any change to the order of steps or random draws shows here.
  EXPECT_EQ(frames, 2396);
  EXPECT_EQ(g->score, 650);
  EXPECT_EQ(g->enemiesshot, 5);
  EXPECT_EQ(g->totalCombo, 3);
  EXPECT_EQ(g->Minutes * 60 + g->Seconds, 39);

  g->freeall();
  EXPECT_TRUE(g->enemylist.empty());
  EXPECT_TRUE(g->rescuablelist.empty());
  EXPECT_TRUE(g->bulletlist.empty());
  EXPECT_TRUE(g->bonuslist.empty());
  EXPECT_TRUE(g->shraplist.empty());
  EXPECT_EQ(liveEntityCount(), entitiesBefore);
}

}  // namespace
