/*
 * Checks the behaviour enemies share, using dummy enemies placed by hand: pushing apart, damage,
 * bounds, homing, spawn points, the firing clock, drops and the release of meshes. The tests call
 * single methods and set the timers directly instead of running whole frames, so a case can begin
 * right at the edge it is about. Where a result is random, the generator is seeded twice with the
 * same value and the draws are compared.
 */
#include "play/enemybase.h"

#include <gtest/gtest.h>

#include "game_testutil.h"
#include "play/bonus.h"
#include "play/explosion.h"

namespace {

using playtest::dummyEnemy;

class EnemyBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { playtest::resetWorld(); }
  EnemyList enemies;
  MeshParticleList shrap;
};

TEST_F(EnemyBaseTest, PushApartPartsTwoOverlappingObjects) {
  auto a = dummyEnemy::Create(100, 100);
  auto b = dummyEnemy::Create(100, 100);
  a->canNudge = b->canNudge = 1;
  enemies.addLast(a);
  enemies.addLast(b);
  // Both calls are needed to reach 0.4, since one call parts the pair by 0.2.
  a->checkselfcollisions(enemies);
  b->checkselfcollisions(enemies);
  // Equal x: the first visited moves +0.1, the other -0.1, then the second pushes back the same way.
  EXPECT_NEAR(a->x - b->x, 0.4f, 1e-4f);
  EXPECT_NEAR(a->y - b->y, 0.4f, 1e-4f);
}

TEST_F(EnemyBaseTest, CanNudgeZeroNeitherPushesNorIsPushed) {
  auto a = dummyEnemy::Create(100, 100);
  auto b = dummyEnemy::Create(100, 100);
  a->canNudge = 1;
  // One side with canNudge 0 is enough to stop the push in both directions, whichever of the two
  // makes the call.
  b->canNudge = 0;
  enemies.addLast(a);
  enemies.addLast(b);
  a->checkselfcollisions(enemies);
  b->checkselfcollisions(enemies);
  EXPECT_EQ(a->x, 100);
  EXPECT_EQ(b->x, 100);
}

TEST_F(EnemyBaseTest, DamageNudgeAndBounds) {
  auto a = dummyEnemy::Create(0, 600, 5);
  EXPECT_EQ(a->damage(4, shrap), 0);
  EXPECT_EQ(a->energy, 1);
  EXPECT_EQ(a->damage(1, shrap), 1);  // exactly 0 destroys
  // The start point (0, 600) is beyond two limits, so one call must clamp both axes, to 10 and to
  // 590.
  a->keepinbounds();
  EXPECT_EQ(a->x, 10);
  EXPECT_EQ(a->y, 590);

  // A homing step toward a ship straight below, then a nudge: 7 - speed straight back.
  player ship;
  ship.x = 300;
  ship.y = 500;
  auto h = dummyEnemy::Create(300, 100);
  h->speed = 0.5f;
  // A time of 100 is past the homing wait, so the very next step moves: 100 + 0.5 = 100.5. The
  // nudge then takes back 7 - 0.5 = 6.5, which gives 94.
  h->time = 100;
  h->homingStep(ship);
  EXPECT_NEAR(h->y, 100.5f, 1e-4f);
  h->nudge();
  EXPECT_NEAR(h->y, 94.0f, 1e-4f);
  EXPECT_NEAR(h->x, 300, 1e-4f);
}

TEST_F(EnemyBaseTest, HomingWaitsSixtyFrames) {
  player ship;
  ship.x = 500;
  ship.y = 100;
  auto h = dummyEnemy::Create(100, 100);
  h->speed = 2;
  // No Update runs here, so homingStep has to count its own wait: 60 calls leave x alone and the
  // 61st moves it by the speed.
  for (int i = 0; i < 60; ++i) h->homingStep(ship);
  EXPECT_EQ(h->x, 100);
  h->homingStep(ship);
  EXPECT_NEAR(h->x, 102, 1e-4f);
  EXPECT_EQ(h->radius, 2);
}

TEST_F(EnemyBaseTest, SpawnPointNeverInsideTheCentre) {
  seedRandom(99);
  int middle = 0;
  for (int i = 0; i < 5000; ++i) {
    float x = -1, y = -1;
    enemybase::spawnPoint(x, y);
    ASSERT_GE(x, 0);
    ASSERT_LE(x, 800);
    ASSERT_GE(y, 0);
    ASSERT_LE(y, 600);
    ASSERT_FALSE(x > 266 && x < 532 && y > 200 && y < 400) << x << "," << y;
    if (x > 266 && x < 532) ++middle;
  }
  EXPECT_GT(middle, 1200);  // about a third of the points
  // shuffle draws the same sequence and restarts the wait.
  auto a = dummyEnemy::Create(400, 300);
  a->time = 77;
  seedRandom(5);
  a->shuffle();
  // Seeding again replays the draws shuffle made. One extra draw ahead of the point inside shuffle
  // would break the exact match below.
  seedRandom(5);
  float x = 0, y = 0;
  enemybase::spawnPoint(x, y);
  EXPECT_EQ(a->x, x);
  EXPECT_EQ(a->y, y);
  EXPECT_EQ(a->time, 0);
}

TEST_F(EnemyBaseTest, FiringClock) {
  auto a = dummyEnemy::Create(100, 100);
  a->time = 91;
  a->firerate = 30;
  std::vector<int> fired;
  for (int i = 0; i < 95; ++i) {
    a->firingClockTick();
    if (a->firingClockReady()) fired.push_back(a->attacktimer);
  }
  // The recorded values climb from 30 to 90, so firing does not reset attacktimer; the clock is
  // ready at multiples of firerate.
  EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
  a->firerate = 0;
  a->attacktimer = 0;
  for (int i = 0; i < 95; ++i) {
    a->firingClockTick();
    EXPECT_FALSE(a->firingClockReady());
  }
  a->firerate = 30;
  // The timer is at a multiple of 30, yet time 90 still belongs to the wait; 91 above was the
  // first value shown to fire.
  a->time = 90;
  a->attacktimer = 60;
  EXPECT_FALSE(a->firingClockReady());
}

TEST_F(EnemyBaseTest, DefaultKillDropAndExplosion) {
  auto a = dummyEnemy::Create(120, 140);
  BonusList bonuses;
  int drops = 0;
  for (int seed = 0; seed < 400; ++seed) {
    seedRandom(seed);
    const bool hit = randomInt(0, 80) == 20;
    // The draw above predicts the drop. With the same seed again, getbonus meets the same number.
    seedRandom(seed);
    a->getbonus(bonuses);
    const int now = static_cast<int>(bonuses.size());
    ASSERT_EQ(now - drops, hit ? 1 : 0);
    drops = now;
  }
  ASSERT_GT(drops, 0);
  EXPECT_EQ(bonuses.first()->bonusType, 4);
  ExplosionList explosions;
  a->makeExplosions(explosions, shrap);
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions.first()->size(), 100u);
}

TEST_F(EnemyBaseTest, FreeClearsBothHandles) {
  auto a = dummyEnemy::Create(1, 1);
  a->createEnt();
  a->e = CreateCube();
  EXPECT_EQ(a->getEntity(), 1);
  a->Free();
  EXPECT_FALSE(a->entity);
  EXPECT_FALSE(a->e);
  EXPECT_EQ(a->getEntity(), 0);
  a->Free();  // twice is harmless
}

}  // namespace
