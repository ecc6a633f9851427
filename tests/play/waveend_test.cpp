/*
 * Plays a wave from its last enemy or pod to the next level or the end of the game. One enemy, the
 * keeper, holds the wave open; once it is shot or removed, exittimer counts down from 250, with
 * bonuses, clearing of leftovers and the warp at set values. Tests therefore step exact numbers of
 * frames and read the timer, texts and score. Some set the counters by hand and call a single
 * method, so that no other step of Update interferes.
 */
#include <gtest/gtest.h>

#include "game_testutil.h"
#include "particle_checksum.h"
#include "play/bullet.h"
#include "play/ctext.h"
#include "play/glbullet.h"
#include "play/rescuable.h"

namespace {

using playtest::dummyEnemy;
using playtest::step;

class WaveEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playtest::resetWorld();
    g = playtest::startedGame(0);
    // The keeper has to be in place before the clock runs, since a wave with no enemies left
    // starts its end sequence on the next step.
    keeper = playtest::holdWave(*g);
    playtest::runUntilClock(*g, 31);
  }
  void TearDown() override { g->freeall(); }
  // Shoots the keeper down this frame.
  void killKeeper() {
    // The bullet has to hit within this one step, because the caller counts its frames from the
    // kill.
    auto b = bullet::Create(60, 80, -90, 0, 1);
    g->bulletlist.addLast(b);
    step(*g);
  }
  std::shared_ptr<game> g;
  std::shared_ptr<dummyEnemy> keeper;
};

// With exittimer at 249 after the first step, the shot bonus comes at 200, the combo bonus at 120,
// PERFECT at 60, the warp at 20 and the next level at 0. Each is checked by the number of steps
// between them, such as 48 to 201 and one more to 200.
TEST_F(WaveEndTest, TimelineFromTheLastKillToTheNextWave) {
  // The kill below makes it 3 shots, and a multiplier of 2 makes each worth 200, hence 3x200 and
  // 600 points.
  g->enemiesshot = 2;
  g->multiplier = 2;
  killKeeper();
  // The killed enemy still held the wave in its own frame; the sequence starts in the next.
  EXPECT_EQ(g->enemiesshot, 3);
  EXPECT_EQ(g->canexit, 0);
  EXPECT_EQ(g->exittimer, 250);
  const Channel before = endnoiseChannel;
  step(*g);
  EXPECT_EQ(g->exittimer, 249);
  EXPECT_EQ(g->playerInvincible, 1);
  EXPECT_NE(endnoiseChannel, before);
  // Taken after the kill, so that the keeper's own points stay out of the bonus sums.
  const int64_t base = g->score;
  step(*g, 48);
  EXPECT_EQ(playtest::countTexts(*g, "Shot: 3x200"), 0);
  step(*g);
  EXPECT_EQ(playtest::countTexts(*g, "Shot: 3x200"), 1);
  EXPECT_EQ(g->score, base + 600);
  step(*g, 80);
  EXPECT_EQ(playtest::countTexts(*g, "Combo: 0x200"), 1);
  step(*g, 60);
  EXPECT_EQ(playtest::countTexts(*g, "PERFECT! +20000"), 1);
  EXPECT_EQ(g->score, base + 600 + 20000);
  step(*g, 39);
  EXPECT_GT(warpFrame, 30);
  step(*g);
  EXPECT_EQ(g->exittimer, 20);
  EXPECT_EQ(warpFrame, 1);  // restarted this frame, then counted once
  step(*g, 19);
  EXPECT_EQ(g->level, 1);
  step(*g);
  EXPECT_EQ(g->level, 2);
  EXPECT_EQ(g->exittimer, 250);
  EXPECT_EQ(g->canexit, 0);
  EXPECT_EQ(g->playerInvincible, 0);
  EXPECT_EQ(g->enemiesshot, 0);
}

// 190 steps bring the timer from 250 to 60, where a wave without deaths would get PERFECT and its
// 20000 points. Here the text differs and nothing is added; with no shots and no combo the earlier
// bonuses are worth 0 too.
TEST_F(WaveEndTest, AWaveWithADeathEndsWithNiceOne) {
  g->liveslost = 1;
  g->enemylist.remove(keeper);
  step(*g, 190);
  EXPECT_EQ(g->exittimer, 60);
  EXPECT_EQ(playtest::countTexts(*g, "NICE ONE!"), 1);
  EXPECT_EQ(g->score, 0);
}

TEST_F(WaveEndTest, ClearsThreeObjectsAFrameThenEveryQuadShot) {
  g->enemylist.remove(keeper);
  std::vector<std::shared_ptr<dummyEnemy>> projectiles;
  for (int i = 0; i < 4; ++i) {
    auto p = dummyEnemy::Create(100.0f + 50 * i, 500);
    // Projectiles do not hold the wave, so the sequence starts with all four still in the list.
    // Their value of 1000 would show in the score if clearing paid for them.
    p->isbullet = 1;
    p->value = 1000;
    projectiles.push_back(p);
    g->enemylist.addLast(p);
  }
  for (int i = 0; i < 10; ++i) g->glbulletlist.addLast(glbullet::Create(100.0f + 10 * i, 100, 0, 0, 1));
  // Enemies and quad shots share one count, and clearing stops when it becomes exactly 3. Three
  // projectiles use it up and the fourth waits a frame; the first quad shot then takes the count
  // to 4, past the stop, so all ten go.
  step(*g);
  EXPECT_EQ(g->enemylist.size(), 1u);
  EXPECT_TRUE(g->enemylist.contains(projectiles[3]));
  EXPECT_TRUE(g->glbulletlist.empty());
  EXPECT_EQ(g->score, 0);  // projectiles score nothing when cleared
  step(*g);
  EXPECT_TRUE(g->enemylist.empty());
}

// A seeded wave end that turns many quad shots into explosions at once: the same pieces, the same
// quads in every frame of their flight, and the generator left where it always was.
TEST_F(WaveEndTest, SeededBurstMakesTheSamePiecesAndQuads) {
  g->enemylist.remove(keeper);
  for (int i = 0; i < 4; ++i) g->enemylist.addLast(dummyEnemy::Create(100.0f + 60 * i, 520));
  for (int i = 0; i < 120; ++i) {
    // Separate variables fix the order of the first two draws. As arguments of one call they could
    // be evaluated in any order, and the checksum would depend on the compiler.
    const float x = randomFloat(0, 800);
    const float y = randomFloat(0, 600);
    g->glbulletlist.addLast(glbullet::Create(x, y, 1.5f, randomFloat(0, 360), 1 + i % 4));
  }
  // Four ordinary enemies would hold the wave, so a full pod count ends it instead. Clearing three
  // of them lets all 120 quad shots burst in the same frame.
  g->combo = g->rescuablenumber;
  step(*g);
  EXPECT_TRUE(g->glbulletlist.empty());
  playtest::Checksum sum;
  for (int frame = 0; frame < 45; ++frame) {
    step(*g);
    sum.add(g->glspritelist);
    sum.addBatch();
  }
  // Adding the generator's next draws catches a change in how many random numbers were used, even
  // if the pieces look the same.
  sum.addNextDraws();
  EXPECT_EQ(sum.h, 7882961552319630465ull);
}

TEST_F(WaveEndTest, ClearingScoresEnemiesAndSharesOneCount) {
  g->enemylist.remove(keeper);
  g->multiplier = 4;
  difficulty = 2;
  for (int i = 0; i < 5; ++i) g->enemylist.addLast(dummyEnemy::Create(100.0f + 50 * i, 500));
  for (int i = 0; i < 2; ++i) g->glbulletlist.addLast(glbullet::Create(100, 100, 0, 0, 1));
  // The enemies hold the wave until the pods bonus ends it.
  g->combo = g->rescuablenumber;
  step(*g);
  EXPECT_EQ(g->enemylist.size(), 2u);
  EXPECT_TRUE(g->glbulletlist.empty());  // the count passed 3 at the first quad shot
  // The pods bonus gives 1000 * 2 * 4 = 8000 and three enemies give 10 * 4 * 2 = 80 each, 8240 in
  // all. The text shows 40 because it leaves out the difficulty factor.
  EXPECT_EQ(g->score, 1 * 1000 * 2 * 4 + 3 * 10 * 4 * 2);
  EXPECT_EQ(playtest::countTexts(*g, "+ 40"), 3);
  // Two enemies bring the count to 2: one quad shot goes with them, the other stays.
  for (int i = 0; i < 2; ++i) g->glbulletlist.addLast(glbullet::Create(100, 100, 0, 0, 1));
  step(*g);
  EXPECT_TRUE(g->enemylist.empty());
  EXPECT_EQ(g->glbulletlist.size(), 1u);
}

// The pod lies where the ship collects it in the same step. That completes the count, ends the
// wave with the keeper still alive and already takes one off the timer.
TEST_F(WaveEndTest, LastPodWhileEnemiesAreLeftSaysCool) {
  auto last = rescuable::Create(400, 300);
  g->rescuablelist.addLast(last);
  g->combo = g->rescuablenumber - 1;
  step(*g);
  EXPECT_EQ(g->combo, g->rescuablenumber);
  EXPECT_EQ(playtest::countTexts(*g, "Cool!"), 1);
  EXPECT_EQ(playtest::countTexts(*g, "+ 1000"), 1);
  EXPECT_EQ(g->saidcool, 1);
  EXPECT_EQ(g->canexit, 1);
  EXPECT_EQ(g->exittimer, 249);
  EXPECT_TRUE(g->enemylist.empty());  // the keeper was cleared at once
}

// The sequence is five frames old, so the wave is over already: saidcool is still set and the
// points text still appears, but not the praise.
TEST_F(WaveEndTest, LastPodDuringTheSequenceGivesNoCool) {
  g->enemylist.remove(keeper);
  step(*g, 5);
  auto last = rescuable::Create(400, 300);
  g->rescuablelist.addLast(last);
  g->combo = g->rescuablenumber - 1;
  step(*g);
  EXPECT_EQ(g->saidcool, 1);
  EXPECT_EQ(playtest::countTexts(*g, "Cool!"), 0);
  EXPECT_EQ(playtest::countTexts(*g, "+ 1000"), 1);
}

TEST_F(WaveEndTest, InvincibleEnemiesSparkleThenGoAtNinety) {
  g->enemylist.remove(keeper);
  auto a = dummyEnemy::Create(100, 500);
  auto b = dummyEnemy::Create(600, 500);
  a->isinv = b->isinv = 1;
  a->isbullet = b->isbullet = 1;
  g->enemylist.addLast(a);
  g->enemylist.addLast(b);
  g->canexit = 1;
  g->exittimer = 95;
  g->gametimer = 8;
  g->glshraplist.clear();
  // Called directly, so gametimer keeps the value set here: at 8 the two enemies give off eight
  // pieces together, at 9 none. Being invincible, they are passed over by the clearing until the
  // timer goes from 91 to 90.
  g->exitSequence();
  EXPECT_EQ(g->exittimer, 94);
  EXPECT_EQ(g->glshraplist.size(), 8u);
  g->gametimer = 9;
  g->exitSequence();
  EXPECT_EQ(g->glshraplist.size(), 8u);
  EXPECT_EQ(g->enemylist.size(), 2u);
  g->exittimer = 91;
  g->exitSequence();
  EXPECT_EQ(g->enemylist.size(), 0u);
  EXPECT_EQ(a->frees, 1);
  EXPECT_EQ(b->frees, 1);
}

// The award comes when combo reaches lasercount, not one below it, and a second call at the same
// count gives nothing more.
TEST_F(WaveEndTest, LasersAtHalfThePods) {
  g->combo = g->lasercount - 1;
  g->laserAward();
  EXPECT_EQ(g->lasers, 0);
  g->combo += 1;
  g->laserAward();
  g->laserAward();
  EXPECT_EQ(g->lasers, 1);
  EXPECT_EQ(playtest::countTexts(*g, "Lasers!"), 1);
}

TEST_F(WaveEndTest, WaveFiftyCompletesTheGame) {
  // TearDown frees just the game that g points to then, so the fixture's game has to be freed
  // before it is replaced.
  g->freeall();
  g = game::Create(49);
  g->cent();
  playtest::emptyArena(*g);  // the bosses' kinds are not part of this test
  EXPECT_EQ(g->rescuablenumber, 0);
  int frames = 0;
  int r = 0;
  while (r == 0 && frames < 400) {
    r = g->Update();
    playtest::endFrame();
    ++frames;
  }
  EXPECT_EQ(r, 1);
  EXPECT_EQ(frames, 250);
  EXPECT_EQ(g->gamecompleted, 1);
  // Combo and pod number are both 0 here, which in another wave would count as all pods collected.
  EXPECT_EQ(g->saidcool, 0);  // no pods bonus in wave 50
}

TEST_F(WaveEndTest, CompletionAchievements) {
  struct Case {
    int difficulty, startwave, deaths, suicides, lives, combo, lasers, minutes, seconds;
    std::vector<int> awarded;
  };
  // The rows sit on the limits: 11:30 earns flag 19 and 11:31 does not, and 40 lives earn 16. A
  // start after wave index 0 loses the difficulty flag and, despite a combo of 900, flag 4, but
  // keeps 16.
  const Case cases[] = {
      {1, 0, 0, 0, 3, 0, 0, 11, 30, {0, 10, 13, 18, 19}},
      {2, 0, 1, 0, 3, 800, 1, 11, 31, {1, 4}},
      {3, 0, 0, 2, 40, 0, 1, 10, 45, {2, 10, 16, 19}},
      {1, 4, 0, 0, 41, 900, 0, 5, 0, {16}},
      {1, 0, 2, 0, 3, 0, 1, 12, 0, {0}},
  };
  for (const Case& c : cases) {
    // Flags stay set once awarded, so without this a row would also show those of the rows before
    // it.
    achievementFlags.fill(0);
    difficulty = c.difficulty;
    g->startwave = c.startwave;
    g->totalDeath = c.deaths;
    g->totalSuicide = c.suicides;
    g->lives = c.lives;
    g->totalCombo = c.combo;
    g->GotLasers = c.lasers;
    g->Minutes = c.minutes;
    g->Seconds = c.seconds;
    g->completionAchievements();
    std::vector<int> got;
    for (int i = 0; i < kAchievementCount; ++i)
      if (achievementFlags[i]) got.push_back(i);
    EXPECT_EQ(got, c.awarded) << c.minutes << ":" << c.seconds;
  }
}

}  // namespace
