/*
 * Checks what hits, kills, pickups and deaths do to a running game's score, counters and lists.
 * The fixture starts a game, keeps its wave open with one extra enemy and empties the effect
 * lists, so that later counts come from the test alone. Tests then put enemies, shots or pods on
 * chosen spots and call one pass of the game directly: enemyPass, updateBonuses, updatePods,
 * multiplierStep or drawParticles. The score includes the difficulty for kills, but their floating
 * text does not.
 */
#include <gtest/gtest.h>

#include "game_testutil.h"
#include "play/bonus.h"
#include "play/bullet.h"
#include "play/ctext.h"
#include "play/explosion.h"
#include "play/glbullet.h"
#include "play/grunt.h"
#include "play/rescuable.h"

namespace {

using playtest::dummyEnemy;

// A mesh projectile: cannot be shot, touches the ship like any enemy.
class dummyProjectile : public dummyEnemy {
 public:
  // Reporting no contact makes shots pass through, while the touch with the ship still registers
  // in enemyPass.
  int checkcollisions(const rect&) override { return 0; }
};

class ScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playtest::resetWorld();
    g = playtest::startedGame(0);
    // The keeper stays in enemylist, so tests that count enemies have to include it.
    keeper = playtest::holdWave(*g);
    playtest::runUntilClock(*g, 31);
    // Enemies and pickups placed around (400, 300) overlap this box and count as touching the
    // ship.
    g->p1->collrect = rect::Create(396, 296, 8, 8);
    g->glshraplist.clear();
    g->explosionlist.clear();
    g->textlist.clear();
  }
  void TearDown() override { g->freeall(); }
  std::shared_ptr<dummyEnemy> enemyAt(float x, float y, float energy = 1, int value = 10) {
    auto e = dummyEnemy::Create(x, y, energy, value);
    g->enemylist.addLast(e);
    return e;
  }
  std::shared_ptr<bullet> shotAt(float x, float y, float angle = -90) {
    // The shot takes the value of g->lasers when it is made, so a test has to switch lasers on
    // before calling this.
    auto b = bullet::Create(x, y, angle, g->lasers, 1);
    b->createent();
    // No bullet update runs before the pass, so the box is set by hand, 24 units wide around the
    // shot.
    b->collrect = rect::Create(x - 12, y - 12, 24, 24);
    g->bulletlist.addLast(b);
    return b;
  }
  std::string lastText() const { return g->textlist.last() ? g->textlist.last()->message : ""; }
  std::shared_ptr<game> g;
  std::shared_ptr<dummyEnemy> keeper;
};

TEST_F(ScoringTest, TripleOnOneWeakEnemyIsOneKill) {
  auto e = enemyAt(400, 200);
  for (int i = 0; i < 3; ++i) shotAt(400, 200);
  g->enemyPass();
  EXPECT_FALSE(g->enemylist.contains(e));
  EXPECT_EQ(e->frees, 1);
  EXPECT_EQ(g->enemiesshot, 1);
  EXPECT_EQ(g->score, 10);
  EXPECT_EQ(g->explosionlist.size(), 1u);
  // The first shot kills the enemy and is used up; the other two find nothing left to hit and fly
  // on.
  EXPECT_EQ(g->bulletlist.size(), 2u);
  EXPECT_EQ(g->multicount, 99);
  EXPECT_EQ(g->glshraplist.size(), 35u);
  EXPECT_EQ(playtest::countTexts(*g, "+ 10"), 1);
  EXPECT_EQ(g->canexit, 0);  // the keeper holds the wave
}

TEST_F(ScoringTest, HitThatDoesNotKillNudgesAndRemovesTheShot) {
  auto e = enemyAt(400, 200, 3);
  e->Angle = 90;
  e->radius = 1;
  shotAt(400, 200);
  g->enemyPass();
  EXPECT_TRUE(g->enemylist.contains(e));
  EXPECT_EQ(e->energy, 2);
  // The nudge pushes the enemy back against its heading of 90, from y 200 to 194.
  EXPECT_NEAR(e->y, 194, 1e-4f);
  EXPECT_TRUE(g->bulletlist.empty());
  ASSERT_EQ(g->explosionlist.size(), 1u);
  EXPECT_EQ(g->explosionlist.first()->size(), 30u);  // small
  EXPECT_EQ(g->glshraplist.size(), 13u);
  // A hit counts towards the multiplier even when it does not kill, so 100 becomes 99 while the
  // score stays 0.
  EXPECT_EQ(g->multicount, 99);
  EXPECT_EQ(g->score, 0);
}

TEST_F(ScoringTest, EnemyShotDownOnTheShipDoesNotKillIt) {
  enemyAt(400, 300);
  shotAt(400, 300);
  // The shot is settled before the touch with the ship, so an enemy killed in this pass can no
  // longer harm it.
  g->enemyPass();
  EXPECT_EQ(g->playerdying, 0);
  EXPECT_EQ(g->totalDeath, 0);
}

TEST_F(ScoringTest, LaserShotPassesThroughUntilAnInvincibleEnemy) {
  g->lasers = 1;
  auto a = enemyAt(400, 200, 4);
  auto b = enemyAt(405, 200, 4);
  auto shield = enemyAt(410, 200, 100);
  shield->isinv = 1;
  // Enemies are met in list order. The laser shot takes 4 energy from each: the first two die, the
  // shield drops from 100 to 96 and stops the shot, and this last one is not reached although it
  // overlaps.
  auto after = enemyAt(400, 205, 4);
  auto shot = shotAt(402, 200);
  g->enemyPass();
  EXPECT_FALSE(g->enemylist.contains(a));
  EXPECT_FALSE(g->enemylist.contains(b));
  EXPECT_TRUE(g->enemylist.contains(shield));
  EXPECT_EQ(shield->energy, 96);
  EXPECT_FALSE(g->bulletlist.contains(shot));
  EXPECT_TRUE(g->enemylist.contains(after));
  EXPECT_EQ(g->enemiesshot, 2);
}

TEST_F(ScoringTest, ProjectilesTouchTheShipAndScoreWhenItIsInvincible) {
  // With the keeper gone just the projectile is left, and projectiles do not hold the wave open.
  g->enemylist.remove(keeper);
  auto p = std::make_shared<dummyProjectile>();
  p->x = 400;
  p->y = 300;
  p->isbullet = 1;
  p->value = 5;
  g->enemylist.addLast(p);
  shotAt(400, 300);
  g->multiplier = 2;
  difficulty = 3;
  g->playerInvincible = 1;
  g->enemyPass();
  EXPECT_FALSE(g->enemylist.contains(p));
  EXPECT_EQ(g->score, 5 * 2 * 3);
  EXPECT_EQ(lastText(), "+ 10");
  EXPECT_EQ(g->bulletlist.size(), 1u);  // shots cannot hit it
  EXPECT_EQ(g->multicount, 100);
  EXPECT_EQ(g->canexit, 1);  // only projectiles left
}

TEST_F(ScoringTest, TouchingTwoEnemiesDiesOnce) {
  enemyAt(400, 300);
  enemyAt(402, 302);
  g->enemyPass();
  EXPECT_EQ(g->totalDeath, 1);
  EXPECT_EQ(g->playerdying, 1);
  // Both enemies survive the touch; with the keeper that makes three.
  EXPECT_EQ(g->enemylist.size(), 3u);
  ASSERT_EQ(g->explosionlist.size(), 1u);
}

TEST_F(ScoringTest, KillScoreCountsDifficultyButTheTextDoesNot) {
  difficulty = 3;
  g->multiplier = 2;
  enemyAt(400, 200, 1, 100);
  shotAt(400, 200);
  g->enemyPass();
  // The score gets 100 * 2 * 3 = 600, the text shows 100 * 2 = 200.
  EXPECT_EQ(g->score, 600);
  EXPECT_EQ(playtest::countTexts(*g, "+ 200"), 1);
}

TEST_F(ScoringTest, TripleCountResetsWithoutDropWhileTriplesAreOn) {
  g->tripleshots = 1;
  g->triplecount = 9;
  g->enemylist.addLast(grunt::Create(400, 200, "g", 0, 0, 0));
  shotAt(400, 200);
  g->enemyPass();
  EXPECT_EQ(g->triplecount, 0);
  // Type 3 is the triple-shot bonus. The count still starts over, but no second bonus appears
  // while the first is active.
  for (auto it = g->bonuslist.begin(); it != g->bonuslist.end(); ++it) EXPECT_NE((*it)->bonusType, 3);
}

TEST_F(ScoringTest, KillCountersDropTheirBonuses) {
  difficulty = 2;
  g->scorecount = 39;
  g->lifecount = 99;
  g->triplecount = 10;
  enemyAt(400, 200);
  shotAt(400, 200);
  g->enemyPass();
  EXPECT_EQ(g->scorecount, 0);
  EXPECT_EQ(g->lifecount, 0);
  EXPECT_EQ(g->triplecount, 0);
  std::vector<int> kinds;
  for (auto it = g->bonuslist.begin(); it != g->bonuslist.end(); ++it) kinds.push_back((*it)->bonusType);
  ASSERT_GE(kinds.size(), 3u);
  // Other drops may come earlier in the list, so the last three are compared. The size check above
  // must stop the test first, or end() - 3 would point before the beginning.
  const std::vector<int> last(kinds.end() - 3, kinds.end());
  EXPECT_EQ(last, (std::vector<int>{1, 3, 2}));
}

TEST_F(ScoringTest, BonusPickups) {
  difficulty = 2;
  g->multiplier = 4;
  struct Case {
    int type;
    const char* text;
  };
  for (const Case c : {Case{1, "+ 16000"}, Case{2, "1-up"}, Case{3, "Triple Shots"}, Case{4, "Invincible"}}) {
    auto b = bonus::Create(400, 300, c.type);
    g->bonuslist.addLast(b);
    g->updateBonuses();
    EXPECT_FALSE(g->bonuslist.contains(b)) << c.type;
    EXPECT_FALSE(b->entity);
    EXPECT_EQ(lastText(), c.text);
  }
  EXPECT_EQ(g->score, 16000);
  EXPECT_EQ(g->lives, 4);
  EXPECT_EQ(g->tripleshots, 1);
  EXPECT_EQ(g->playerInvincible, 1);
  EXPECT_EQ(g->lasers, 1);
}

TEST_F(ScoringTest, ExpiringBonusIsNotPickedUp) {
  auto b = bonus::Create(400, 300, 2);
  // The timer runs out in this update, and expiry comes before pickup, so lives stay at 3 although
  // the bonus lies on the ship.
  b->timer = 1;
  g->bonuslist.addLast(b);
  g->updateBonuses();
  EXPECT_TRUE(g->bonuslist.empty());
  EXPECT_EQ(g->lives, 3);
}

TEST_F(ScoringTest, NthPodIsWorthNTimesAHundredTimesTheMultiplier) {
  g->multiplier = 2;
  difficulty = 3;
  for (int i = 0; i < 3; ++i) {
    auto p = rescuable::Create(400, 300);
    p->destinationX = 400;
    p->destinationY = 300;
    g->rescuablelist.addLast(p);
    g->updatePods();
    EXPECT_TRUE(g->rescuablelist.empty());
  }
  // The multiplier of 2 counts and the difficulty of 3 does not: 1 * 100 * 2, then 2 * 100 * 2,
  // then 3 * 100 * 2.
  EXPECT_EQ(g->score, 200 + 400 + 600);
  EXPECT_EQ(g->combo, 3);
  EXPECT_EQ(g->totalCombo, 3);
  EXPECT_EQ(lastText(), "+ 600");
}

TEST_F(ScoringTest, MultiplierStepsAfter100Then500Then1000Hits) {
  std::vector<int> stepsAt;
  int last = g->multiplier;
  for (int hit = 1; hit <= 2000; ++hit) {
    // Stands in for one hit in enemyPass, which lowers multicount by one.
    g->multicount -= 1;
    g->multiplierStep();
    if (g->multiplier != last) {
      stepsAt.push_back(hit);
      last = g->multiplier;
    }
  }
  EXPECT_EQ(stepsAt, (std::vector<int>{100, 600, 1600}));
  EXPECT_EQ(g->multiplier, 10);
  // The counter starts at 100 and is refilled with 500 and then 1000, giving steps at 100, 600 and
  // 1600. After the last step there is no refill, so the remaining 400 hits take it to -400.
  EXPECT_EQ(g->multicount, -400);
  EXPECT_EQ(playtest::countTexts(*g, "Mulitiplier x2!"), 1);
  EXPECT_EQ(playtest::countTexts(*g, "Mulitiplier x4!"), 1);
  EXPECT_EQ(playtest::countTexts(*g, "Mulitiplier MAX!"), 1);
}

TEST_F(ScoringTest, QuadShotsKillTheShipOrBreakOnItsShield) {
  auto shot = glbullet::Create(400, 300, 1, 0, 1);
  g->glbulletlist.addLast(shot);
  g->playerInvincible = 1;
  g->drawParticles();
  // The shield destroys the shot with one explosion and the ship lives.
  EXPECT_TRUE(g->glbulletlist.empty());
  EXPECT_EQ(g->explosionlist.size(), 1u);
  EXPECT_EQ(g->playerdying, 0);

  g->playerInvincible = 0;
  auto second = glbullet::Create(400, 300, 1, 0, 1);
  g->glbulletlist.addLast(second);
  g->drawParticles();
  EXPECT_EQ(g->totalDeath, 1);
  EXPECT_EQ(g->playerdying, 1);
  EXPECT_TRUE(g->glbulletlist.contains(second));  // it flies on
  EXPECT_GT(second->x, 400);

  // Paused: drawn, not tested or moved.
  paused = 1;
  const float x = second->x;
  g->drawParticles();
  EXPECT_EQ(second->x, x);
  // paused is shared by the whole game, so it is put back before the test ends.
  paused = 0;
}

}  // namespace
