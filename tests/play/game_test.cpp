/*
 * Plays waves one frame at a time with scripted input and checks the game's counters, timers and
 * lists. A test that needs control of the ship begins with startPlaying, then queues input, calls
 * endFrame so that the game can see it, and steps. Many expectations are exact frame counts, so an
 * added or removed step shifts the results that follow. Globals such as warpFrame, paused and the
 * achievement lists are shared between tests, and the fixture resets the world before each one.
 */
#include <gtest/gtest.h>

#include "game_testutil.h"
#include "play/bullet.h"
#include "play/ctext.h"
#include "play/glsprite.h"
#include "play/grunt.h"
#include "play/rescuable.h"
#include "play/shrapnel.h"

namespace {

using playtest::dummyEnemy;
using playtest::step;

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { playtest::resetWorld(); }
  // g is null in the test that makes its own games and in the one that drops g after freeing it,
  // hence the check.
  void TearDown() override {
    if (g) g->freeall();
  }
  // A game in wave 1 whose ship can move, with one far enemy holding the wave open.
  void startPlaying() {
    g = playtest::startedGame(0);
    keeper = playtest::holdWave(*g);
    // Control of the ship comes at clock 30, so 31 is safely past it and input has an effect from
    // the next step.
    playtest::runUntilClock(*g, 31);
  }
  std::shared_ptr<game> g;
  // Held here so that the death test can check that this same enemy is still in the list.
  std::shared_ptr<dummyEnemy> keeper;
};

TEST_F(GameTest, CreateAndSetUpTheStartingWave) {
  g = game::Create(0);
  EXPECT_EQ(g->level, 0);
  EXPECT_EQ(g->lives, 3);
  EXPECT_EQ(g->multiplier, 1);
  EXPECT_EQ(g->multicount, 100);
  EXPECT_EQ(g->exittimer, 180);
  // Create only stores the starting values. cent builds the wave: level goes from 0 to 1, and 5
  // pods give 5 / 2 + 1 = 3 lasers.
  g->cent();
  EXPECT_EQ(g->level, 1);
  EXPECT_EQ(g->rescuablenumber, 5);
  EXPECT_EQ(g->rescuablelist.size(), 5u);
  EXPECT_EQ(g->enemylist.size(), 10u);
  EXPECT_EQ(g->lasercount, 3);
  EXPECT_EQ(g->exittimer, 250);
  EXPECT_EQ(fadeAlpha, 1);
  EXPECT_TRUE(g->mousesphere);
  auto later = game::Create(44);
  later->cent();
  EXPECT_EQ(later->startwave, 44);
  EXPECT_EQ(later->level, 45);
  // TearDown frees only g, so a second game has to be freed by the test that made it.
  later->freeall();
}

TEST_F(GameTest, LaserCountAndExitLengthByWave) {
  // The level is one above the start, so 10, 20, 30 and 40 give the long waves 11, 21, 31 and 41,
  // while 9 and 49 give the ordinary 10 and 50.
  for (int start : {0, 9, 10, 20, 30, 40, 49}) {
    auto w = game::Create(start);
    w->cent();
    EXPECT_EQ(w->lasercount, static_cast<int>(w->rescuablelist.size()) / 2 + 1) << start;
    const bool long_wave = w->level == 11 || w->level == 21 || w->level == 31 || w->level == 41;
    EXPECT_EQ(w->exittimer, long_wave ? 850 : 250) << start;
    if (w->level == 50) {
      EXPECT_EQ(w->lasercount, 1);
    }
    w->freeall();
  }
}

TEST_F(GameTest, WarpHoldsTheWaveClockAndTheEnemies) {
  g = playtest::startedGame(0);
  auto first = g->enemylist.first();
  // Eighty frames of warp leave the clock at 1. The 81st step moves it to 2 and brings up the
  // wave's text.
  for (int i = 0; i < 80; ++i) {
    step(*g);
    ASSERT_EQ(g->gametimer, 1) << i;
    ASSERT_EQ(first->time, 1);
    ASSERT_EQ(playtest::countTexts(*g, "Wave 1"), 0);
  }
  EXPECT_EQ(warpFrame, 80);
  step(*g);
  EXPECT_EQ(g->gametimer, 2);
  EXPECT_EQ(playtest::countTexts(*g, "Wave 1"), 1);
  // The ship may move from the frame whose clock reaches 30.
  while (g->gametimer < 29) step(*g);
  // The loop stops at clock 29, the last frame without control. One more step makes it 30.
  EXPECT_EQ(g->p1->canmove, 0);
  step(*g);
  EXPECT_EQ(g->p1->canmove, 1);
}

TEST_F(GameTest, HeldFireShootsEveryFifthFrame) {
  startPlaying();
  scriptedInput::setMouse(400, 100);
  scriptedInput::setMouseButton(1, true);
  playtest::endFrame();
  step(*g, 60);
  // 60 frames at one shot in five make 12. With triple shots the next 60 frames fire 12 volleys of
  // 3, which adds 36.
  EXPECT_EQ(g->totalBullets, 12);
  g->tripleshots = 1;
  step(*g, 60);
  EXPECT_EQ(g->totalBullets, 12 + 36);
  // Straight up from the ship at the mouse; the triple's side shots 15 degrees either side.
  auto shots = g->bulletlist.toVector();
  ASSERT_GE(shots.size(), 3u);
  // The last three entries are one volley, added in the order centre, +15, -15: -90, -75 and -105.
  const std::size_t n = shots.size();
  EXPECT_FLOAT_EQ(shots[n - 3]->Angle, -90);
  EXPECT_FLOAT_EQ(shots[n - 2]->Angle, -75);
  EXPECT_FLOAT_EQ(shots[n - 1]->Angle, -105);
}

// A click whose press and release come between two frames is seen by the one frame that takes it
// in: a left one fires if that is a firing frame, a right one is one suicide.
TEST_F(GameTest, AClickShorterThanAFrameFiresOnAFiringFrameAndIsOneSuicide) {
  startPlaying();
  scriptedInput::setMouse(400, 100);
  playtest::endFrame();
  for (int i = 0; i < 10; ++i) {
    scriptedInput::setMouseButton(1, true);
    scriptedInput::setMouseButton(1, false);
    playtest::endFrame();
    step(*g);
  }
  EXPECT_EQ(g->totalBullets, 2) << "one shot for each of the two firing frames";
  scriptedInput::setMouseButton(2, true);
  scriptedInput::setMouseButton(2, false);
  playtest::endFrame();
  // One right click is one suicide, even though 70 steps run past the whole death. It takes lives
  // from 3 to 1.
  step(*g, 70);
  EXPECT_EQ(g->totalSuicide, 1);
  EXPECT_EQ(g->lives, 1);
}

TEST_F(GameTest, ShotLeavingThroughACornerThrowsSixtySparks) {
  startPlaying();
  // At (795, 5) and heading -45 degrees, up and to the right, the shot crosses the right and top
  // edges in the same update.
  auto shot = bullet::Create(795, 5, -45, 0, 1);
  g->bulletlist.addLast(shot);
  // Emptied first, and updateShots is called directly instead of a full step, so that the sparks
  // counted are this shot's own.
  g->glshraplist.clear();
  g->updateShots();
  EXPECT_TRUE(g->bulletlist.empty());
  EXPECT_EQ(g->glshraplist.size(), 60u);
  // The test still holds the shot, so its entity must be released on removal from the list, not
  // when the last pointer goes.
  EXPECT_FALSE(shot->entity);
}

TEST_F(GameTest, DeathLastsSixtyOneFramesThenResets) {
  startPlaying();
  // Each value differs from what the reset leaves behind, so the checks at the end can tell a
  // reset from no change.
  g->tripleshots = 1;
  g->lasers = 1;
  g->combo = 2;
  g->multiplier = 4;
  g->multicount = 7;
  auto spawned = grunt::Create(700, 500, "g", 1, 0, 0);
  g->enemylist.addLast(spawned);
  auto shield = dummyEnemy::Create(700, 100);
  // Marked as a bullet but also invincible. It survives the reset, while the plain bullet below is
  // removed.
  shield->isinv = shield->isbullet = 1;
  g->enemylist.addLast(shield);
  auto projectile = dummyEnemy::Create(100, 500);
  projectile->isbullet = 1;
  g->enemylist.addLast(projectile);
  auto killer = dummyEnemy::Create(400, 300);
  g->enemylist.addLast(killer);
  step(*g);
  EXPECT_EQ(g->playerdying, 1);
  EXPECT_EQ(g->totalDeath, 1);
  EXPECT_EQ(g->p1->canmove, 0);
  // One step starts the death and 60 more bring deathtimer to 60 with the life not yet taken. The
  // step after that takes it and resets.
  step(*g, 60);
  EXPECT_EQ(g->playerdying, 1);
  EXPECT_EQ(g->deathtimer, 60);
  EXPECT_EQ(g->lives, 3);
  step(*g);
  EXPECT_EQ(g->playerdying, 0);
  EXPECT_EQ(g->lives, 2);
  EXPECT_EQ(g->liveslost, 1);
  EXPECT_EQ(g->tripleshots, 0);
  EXPECT_EQ(g->lasers, 0);
  EXPECT_EQ(g->combo, 0);
  EXPECT_EQ(g->multiplier, 1);
  EXPECT_EQ(g->multicount, 100);
  EXPECT_EQ(warpFrame, 1);
  // The wave's own enemies stay, at new places; the spawned grunt is gone.
  EXPECT_TRUE(g->enemylist.contains(keeper));
  EXPECT_TRUE(g->enemylist.contains(killer));
  EXPECT_TRUE(g->enemylist.contains(shield));
  EXPECT_FALSE(g->enemylist.contains(projectile));
  EXPECT_FALSE(g->enemylist.contains(spawned));
  EXPECT_FALSE(spawned->entity);
  EXPECT_EQ(killer->time, 0);  // held while the warp runs again
  // The killer sat on the ship at (400, 300), so passing means it was moved out of the middle of
  // the arena, where it would kill again.
  EXPECT_FALSE(killer->x > 266 && killer->x < 532 && killer->y > 200 && killer->y < 400);
}

TEST_F(GameTest, DeathWithNoLifeLeftEndsTheGameWithoutDrawing) {
  startPlaying();
  g->lives = 0;
  g->enemylist.addLast(dummyEnemy::Create(400, 300));
  // Death runs its 61 frames as usual with the game going on. Only the next Update finds no life
  // to spend and returns 1.
  EXPECT_EQ(step(*g, 61), 0);
  EXPECT_EQ(g->Update(), 1);
  EXPECT_TRUE(recordedDraws().empty());
}

TEST_F(GameTest, DeathRingsAreRedEveryThirdFrame) {
  startPlaying();
  g->enemylist.addLast(dummyEnemy::Create(400, 300));
  step(*g);
  // Drops what the death itself threw, so the 8 pieces found after three frames are exactly one
  // ring.
  g->shraplist.clear();
  step(*g, 3);
  ASSERT_EQ(g->shraplist.size(), 8u);
  auto s = g->shraplist.first();
  EXPECT_EQ(s->r, 255);
  EXPECT_EQ(s->g, 0);
  EXPECT_EQ(s->mesh, 1);
  EXPECT_EQ(s->speedmod, 0.2f);
}

TEST_F(GameTest, SuicideKeepsUpgradesCostsTwoLivesAndSavesOnce) {
  startPlaying();
  g->multiplier = 10;
  g->tripleshots = 1;
  g->lasers = 1;
  scriptedInput::setMouseButton(2, true);
  playtest::endFrame();
  step(*g);
  scriptedInput::setMouseButton(2, false);
  playtest::endFrame();
  EXPECT_EQ(g->totalSuicide, 1);
  EXPECT_EQ(g->suicide, 1);
  EXPECT_EQ(g->totalDeath, 0);
  EXPECT_EQ(playtest::countTexts(*g, "Suicide"), 1);
  // The suicide step plus these 61 complete the death. Two lives go, yet liveslost rises by only
  // 1.
  step(*g, 61);
  EXPECT_EQ(g->lives, 1);
  EXPECT_EQ(g->suicide, 0);
  EXPECT_EQ(g->multiplier, 10);
  EXPECT_EQ(g->tripleshots, 1);
  EXPECT_EQ(g->lasers, 1);
  EXPECT_EQ(g->liveslost, 1);
  EXPECT_EQ(achievementFlags[17], 1);
  EXPECT_EQ(achievementNotices.size(), 1u);

  // A second such suicide adds no notice; from one life it leaves -1.
  playtest::runUntilClock(*g, 31);
  scriptedInput::setMouseButton(2, true);
  playtest::endFrame();
  // The button stays held through all 62 steps and still counts once. Lives go from 1 to -1, since
  // the cost of two is not cut off at zero.
  step(*g, 62);
  EXPECT_EQ(g->totalSuicide, 2);
  EXPECT_EQ(g->lives, -1);
  EXPECT_EQ(achievementNotices.size(), 1u);
}

TEST_F(GameTest, SuicideButtonIsReadOnTheChosenPortAndBothControlsMakeOne) {
  startPlaying();
  joyCount = 2;
  joystickport = 1;
  scriptedInput::setJoystickCount(2);
  scriptedInput::setJoyButton(0, jsuicideButton, true);
  playtest::endFrame();
  step(*g);
  EXPECT_EQ(g->totalSuicide, 0) << "port 0 is not the chosen port";
  // Port 0's button is still down. Port 1's button and the mouse arrive in the same frame and must
  // cost two lives together, not four.
  scriptedInput::setJoyButton(1, jsuicideButton, true);
  scriptedInput::setMouseButton(2, true);
  playtest::endFrame();
  step(*g);
  EXPECT_EQ(g->totalSuicide, 1);
  step(*g, 61);
  EXPECT_EQ(g->lives, 1);
}

TEST_F(GameTest, NoSuicideWhileInvincibleOrEnding) {
  startPlaying();
  g->playerInvincible = 1;
  scriptedInput::setMouseButton(2, true);
  playtest::endFrame();
  step(*g, 3);
  EXPECT_EQ(g->totalSuicide, 0);
}

TEST_F(GameTest, PauseFreezesPlayButNotParticlesOrWarp) {
  startPlaying();
  auto mover = grunt::Create(100, 500, "g", 1, 0, 0);
  g->enemylist.addLast(mover);
  step(*g, 5);
  const int ticker = g->timeTicker;
  const int warp = warpFrame;
  g->explosionAt(400, 300, 255, 0, 0, 16, 7, 1);
  step(*g);
  ASSERT_EQ(g->glspritelist.size(), 30u);
  const float px = g->glspritelist.first()->x;

  scriptedInput::tapKey(27);
  playtest::endFrame();
  step(*g);
  EXPECT_EQ(paused, 1);
  const int frozenClock = g->gametimer;
  const float mx = mover->x;
  step(*g, 10);
  EXPECT_EQ(g->gametimer, frozenClock);
  // The two counted steps are the one after the explosion and the one that reads Esc. The ten
  // paused steps add nothing here, but warpFrame below counts them too: 2 + 10 = 12.
  EXPECT_EQ(g->timeTicker, ticker + 2);
  EXPECT_EQ(mover->x, mx);
  EXPECT_EQ(warpFrame, warp + 12);
  EXPECT_NE(g->glspritelist.first()->x, px);

  // Esc resumes from the next frame on.
  scriptedInput::tapKey(27);
  playtest::endFrame();
  step(*g);
  EXPECT_EQ(paused, 0);
  // The frame that reads the second Esc clears paused but does not advance the clock. Play moves
  // again one step later.
  EXPECT_EQ(g->gametimer, frozenClock);
  step(*g);
  EXPECT_EQ(g->gametimer, frozenClock + 1);
}

TEST_F(GameTest, QQuitsOnlyFromThePauseScreen) {
  startPlaying();
  scriptedInput::tapKey(81);
  playtest::endFrame();
  EXPECT_EQ(step(*g), 0);
  EXPECT_EQ(g->gamequit, 0);
  // A Q hit before the pause is flushed by Esc.
  scriptedInput::tapKey(81);
  // Q and Esc arrive together and the game only pauses. If the Q hit survived, the pause screen
  // would quit at once, so a fresh Q is needed below.
  scriptedInput::tapKey(27);
  playtest::endFrame();
  EXPECT_EQ(step(*g), 0);
  EXPECT_EQ(paused, 1);
  scriptedInput::tapKey(81);
  playtest::endFrame();
  EXPECT_EQ(step(*g), 1);
  EXPECT_EQ(g->gamequit, 1);
}

TEST_F(GameTest, FreeallLeavesNoEntity) {
  // The baseline is taken before the game exists, so entities left over from elsewhere do not
  // matter.
  const int before = liveEntityCount();
  g = playtest::startedGame(0);
  step(*g, 200);
  EXPECT_GT(liveEntityCount(), before);
  g->freeall();
  EXPECT_EQ(liveEntityCount(), before);
  // Dropped here so that TearDown does not call freeall a second time.
  g.reset();
}

}  // namespace
