// Every wave on every difficulty, played by the bot from its start until the next wave is set up (or
// the game is completed after wave 50). Each case is its own test, so ctest runs them as separate
// processes side by side. Under the sanitizers only a handful of waves that between them bring
// every enemy kind run, on Normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/bot/run.h"
#include "tests/play/game_testutil.h"

namespace {

constexpr int kMaxFrames = 20000;

struct Case {
  int wave;  // 1-based
  int difficulty;
};

bool sanitizerRun() {
  const char* v = std::getenv("PB_SANITIZER_RUN");
  return v && std::string(v) == "1";
}

bool sanitizerWave(const Case& c) {
  static const int waves[] = {24, 26, 27, 30, 32, 40, 44, 45, 46, 49, 50};
  return c.difficulty == 1 && std::find(std::begin(waves), std::end(waves), c.wave) != std::end(waves);
}

class WaveSoak : public ::testing::TestWithParam<Case> {};

TEST_P(WaveSoak, EndsWithBoundedListsAndFreesEverything) {
  const Case c = GetParam();
  if (sanitizerRun() && !sanitizerWave(c)) GTEST_SKIP() << "left to the normal build";
  playtest::resetWorld(7000 + c.wave * 10 + c.difficulty);
  difficulty = c.difficulty;
  const int entitiesBefore = liveEntityCount();
  auto g = game::Create(c.wave - 1);
  g->cent();
  ASSERT_EQ(g->level, c.wave);

  bot::Bot b;
  const bot::RunResult r = bot::play(*g, b, kMaxFrames, [&](game& gm) { return gm.level > c.wave; });
  if (c.wave == 50) {
    EXPECT_EQ(r.lastUpdate, 1);
    EXPECT_EQ(g->gamecompleted, 1);
  } else {
    EXPECT_EQ(g->level, c.wave + 1) << "wave still running after " << r.frames << " frames, "
                                    << g->enemylist.size() << " enemies left";
  }
  EXPECT_EQ(g->gamequit, 0);

  // Bounds well above what any wave reaches; a list that leaks objects passes them.
  const bot::ListPeaks& p = r.peaks;
  EXPECT_LE(p.enemies, 600u);
  EXPECT_LE(p.quadShots, 3000u);
  EXPECT_LE(p.shots, 100u);
  EXPECT_LE(p.pods, 100u);
  EXPECT_LE(p.bonuses, 60u);
  EXPECT_LE(p.explosions, 400u);
  EXPECT_LE(p.meshParticles, 3000u);
  EXPECT_LE(p.sparks, 20000u);
  EXPECT_LE(p.pieces, 40000u);
  EXPECT_LE(p.texts, 500u);
  RecordProperty("frames", r.frames);
  std::printf(
      "wave %d difficulty %d: %d frames, deaths %d; peaks enemies %zu quad %zu shots %zu bonuses %zu "
      "explosions %zu mesh %zu sparks %zu pieces %zu texts %zu\n",
      c.wave, c.difficulty, r.frames, g->totalDeath, p.enemies, p.quadShots, p.shots, p.bonuses, p.explosions,
      p.meshParticles, p.sparks, p.pieces, p.texts);

  g->freeall();
  EXPECT_TRUE(g->enemylist.empty());
  EXPECT_TRUE(g->rescuablelist.empty());
  EXPECT_TRUE(g->bulletlist.empty());
  EXPECT_TRUE(g->bonuslist.empty());
  EXPECT_TRUE(g->shraplist.empty());
  EXPECT_TRUE(g->explosionlist.empty());
  EXPECT_EQ(liveEntityCount(), entitiesBefore);
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (int w = 1; w <= 50; ++w)
    for (int d = 1; d <= 3; ++d) cases.push_back({w, d});
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  static const char* names[] = {"", "Normal", "Hard", "Insane"};
  char buf[32];
  std::snprintf(buf, sizeof buf, "Wave%02d%s", info.param.wave, names[info.param.difficulty]);
  return buf;
}

INSTANTIATE_TEST_SUITE_P(EveryWave, WaveSoak, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
