// One game on Normal from wave 1 to the end of wave 50, played by the bot. Only its lives are topped
// up; everything else runs as in a real game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/bot/run.h"
#include "tests/play/game_testutil.h"

namespace {

TEST(CampaignTest, BotCompletesAllFiftyWavesOnNormal) {
  const char* sanitizer = std::getenv("PB_SANITIZER_RUN");
  if (sanitizer && std::string(sanitizer) == "1") GTEST_SKIP() << "the soak covers the sanitizer build";
  playtest::resetWorld(20091225);
  difficulty = 1;
  const int entitiesBefore = liveEntityCount();
  auto g = game::Create(0);
  g->cent();

  bot::Bot b;
  int lastWave = g->level;
  int wavesInOrder = 1;
  int frames = 0;
  int result = 0;
  // No wave may take longer than the soak allows one.
  for (int waveFrames = 0; result == 0 && waveFrames < 20000; ++frames, ++waveFrames) {
    result = bot::botFrame(*g, b, 3);
    if (g->level != lastWave) {
      EXPECT_EQ(g->level, lastWave + 1);
      wavesInOrder += g->level == lastWave + 1 ? 1 : 0;
      lastWave = g->level;
      waveFrames = 0;
    }
  }
  ASSERT_EQ(result, 1) << "stuck in wave " << g->level << " after " << frames << " frames";
  EXPECT_EQ(g->gamecompleted, 1);
  EXPECT_EQ(g->gamequit, 0);
  EXPECT_EQ(g->level, 50);
  EXPECT_EQ(wavesInOrder, 50);
  EXPECT_GT(g->score, 0);
  EXPECT_GT(g->totalCombo, 0);
  // The game's clock counts every frame after the first wave's warp.
  EXPECT_NEAR(g->Minutes * 60 + g->Seconds, frames / 60, 2);
  std::printf("campaign: %d frames, score %lld, deaths %d, pods %d, shots %d\n", frames,
              static_cast<long long>(g->score), g->totalDeath, g->totalCombo, g->totalBullets);

  g->freeall();
  EXPECT_EQ(liveEntityCount(), entitiesBefore);
}

}  // namespace
