/*
 * Checks how a waveData turns its numbers into live enemies: counts scaled by difficulty, firing
 * intervals, mine speeds, spawn points, image names and pods. The static helpers are called
 * directly with tables of numbers, while the list builders fill an EnemyList or PodList that the
 * test then inspects. Two pieces of global state link the tests to that code: difficulty, which
 * generateEnemyList reads, and the random generator, which the fixture seeds so that positions
 * repeat from run to run. A test that raises difficulty relies on TearDown to put it back to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/embedded.h"
#include "platform/runtime.h"
#include "platform/stream.h"
#include "play/enemybase.h"
#include "play/grunt.h"
#include "play/minigunner.h"
#include "play/rescuable.h"
#include "play/wavedata.h"
#include "shell/globals.h"

namespace {

class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override { seedRandom(23); }
  void TearDown() override { difficulty = 1; }

  // A failed cast leaves a null entry, so the result keeps the size and order of the list and
  // callers must check each pointer before using it.
  static std::vector<std::shared_ptr<grunt>> grunts(EnemyList& enemies) {
    std::vector<std::shared_ptr<grunt>> out;
    for (const auto& e : enemies.toVector()) out.push_back(std::dynamic_pointer_cast<grunt>(e));
    return out;
  }
};

// The positive rows fit n + (d - 1) * (n - 1): 10 on difficulty 3 gives 10 + 2 * 9 = 28, and a
// single enemy stays single. Zero and negative numbers give none.
TEST_F(SpawnTest, ScaledCountsByDifficulty) {
  struct Case {
    int n, d, count;
  } cases[] = {{10, 1, 10}, {10, 2, 19}, {10, 3, 28}, {1, 1, 1}, {1, 3, 1}, {0, 3, 0}, {-4, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(waveData::scaledCount(c.n, c.d), c.count);
    // scaledCount takes the difficulty as an argument but generateEnemyList reads the global, so
    // both routes have to agree on the count.
    difficulty = c.d;
    waveData w;
    w.gruntNumber = c.n;
    w.gruntImage = 1;
    EnemyList enemies;
    w.generateEnemyList(enemies);
    EXPECT_EQ(static_cast<int>(enemies.size()), c.count) << c.n << " on " << c.d;
  }
}

// The rate is divided by the difficulty in whole numbers and then raised to the floor: 70 / 3
// gives 23, while 40 / 3 gives 13 and comes out as 25.
TEST_F(SpawnTest, FiringIntervalsDivideAndRise) {
  struct Case {
    int rate, d, floor;
    float interval;
  } cases[] = {{40, 3, 25, 25}, {60, 2, 30, 30}, {70, 3, 0, 23}, {60, 1, 10, 60},
               {60, 2, 10, 30}, {60, 3, 10, 20}, {5, 2, 10, 10}, {12, 3, 0, 4}};
  for (const Case& c : cases) EXPECT_EQ(waveData::firingInterval(c.rate, c.d, c.floor), c.interval);
}

TEST_F(SpawnTest, MinigunnersOfWaveThirtyThreeAreNotScaled) {
  waveData w;
  w.miniGunnerNumber = 20;
  // thiswave counts from 0, so 32 is wave thirty-three. Wave index 5 below shows the usual
  // scaling, 2 becoming 3 and then 4.
  w.thiswave = 32;
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(w.miniGunnerCount(d), 20);
  w.miniGunnerNumber = 2;
  w.thiswave = 5;
  EXPECT_EQ(w.miniGunnerCount(1), 2);
  EXPECT_EQ(w.miniGunnerCount(2), 3);
  EXPECT_EQ(w.miniGunnerCount(3), 4);
}

// The shipped file, read and spawned as a game does: the interval must come out at the floor of 10
// on Normal too, not only where the division by the difficulty brings it down.
TEST_F(SpawnTest, WaveThirtyThreeSendsTwentyMinigunnersFiringEveryTenFrames) {
  for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    auto w = waveData::Create(openReadStream("incbin::Levels\\w33.pb"), 32);
    EnemyList enemies;
    w->generateEnemyList(enemies);
    int gunners = 0;
    for (const auto& e : enemies.toVector()) {
      if (!std::dynamic_pointer_cast<minigunner>(e)) continue;
      // Counted apart from the interval check, which would pass without testing anything if the
      // wave held no minigunner.
      ++gunners;
      EXPECT_EQ(e->firerate, 10) << "difficulty " << d;
    }
    EXPECT_EQ(gunners, 20) << "difficulty " << d;
  }
}

// Below 0.1 in size the speed becomes 1 and loses its sign, so -0.05 also gives +1. Exactly 0.1 is
// kept in both directions.
TEST_F(SpawnTest, SlowMinesMoveAtOne) {
  EXPECT_EQ(waveData::settleMineSpeed(0.05f), 1);
  EXPECT_EQ(waveData::settleMineSpeed(-0.05f), 1);
  EXPECT_EQ(waveData::settleMineSpeed(0.1f), 0.1f);
  EXPECT_EQ(waveData::settleMineSpeed(-0.1f), -0.1f);
  EXPECT_EQ(waveData::settleMineSpeed(-2.5f), -2.5f);
}

TEST_F(SpawnTest, SpawnPointsStayOutOfTheCentre) {
  waveData w;
  w.gruntNumber = 600;
  w.gruntImage = 2;
  EnemyList enemies;
  w.generateEnemyList(enemies);
  int middleThird = 0;
  for (const auto& e : enemies.toVector()) {
    ASSERT_GE(e->x, 0);
    ASSERT_LE(e->x, 800);
    ASSERT_GE(e->y, 0);
    ASSERT_LE(e->y, 600);
    ASSERT_FALSE(e->x > 266 && e->x < 532 && e->y > 200 && e->y < 400) << e->x << "," << e->y;
    middleThird += e->x > 266 && e->x < 532;
  }
  // About 200 of the 600 should fall in the middle column, above or below the centre, so 120
  // leaves room for chance but still fails if that column is hardly used.
  EXPECT_GT(middleThird, 120);  // a third of them
}

TEST_F(SpawnTest, PositionsAreDrawnBeforeEachEnemyIsMade) {
  waveData w;
  w.gruntNumber = 2;
  w.gruntImage = 1;
  // Seeding again here and before the replay starts both passes from the same generator state, so
  // one draw more or less while spawning shifts the second grunt's point.
  seedRandom(31);
  EnemyList enemies;
  w.generateEnemyList(enemies);
  seedRandom(31);
  float expected[2][2];
  for (auto& point : expected) {
    const int side = randomInt(1, 3);
    if (side == 1) {
      point[0] = static_cast<float>(randomInt(0, 266));
      point[1] = static_cast<float>(randomInt(0, 600));
    } else if (side == 2) {
      point[0] = static_cast<float>(randomInt(266, 532));
      // The choice between the top and bottom band is itself a draw, made after x and before y.
      // The replay must keep that order.
      point[1] = static_cast<float>(randomInt(1, 2) == 1 ? randomInt(0, 200) : randomInt(400, 600));
    } else {
      point[0] = static_cast<float>(randomInt(532, 800));
      point[1] = static_cast<float>(randomInt(0, 600));
    }
    randomInt(0, 359);  // the new grunt's own phase
  }
  auto all = enemies.toVector();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(all[i]->x, expected[i][0]);
    EXPECT_EQ(all[i]->y, expected[i][1]);
  }
}

TEST_F(SpawnTest, PlainGruntsComeBeforeWobblyOnes) {
  difficulty = 2;
  waveData w;
  w.gruntNumber = 2;
  w.gruntSpeed = 0.4f;
  w.gruntImage = 4;
  w.wobblyNumber = 2;
  w.wobblySpeed = 0.3f;
  w.wobblyImage = 3;  // no model: the empty name
  EnemyList enemies;
  w.generateEnemyList(enemies);
  auto g = grunts(enemies);
  ASSERT_EQ(g.size(), 6u);  // 3 and 3
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(g[i]);
    EXPECT_NE(g[i]->behaviour, 2);
    EXPECT_FLOAT_EQ(g[i]->speed, 0.4f);
  }
  for (int i = 3; i < 6; ++i) {
    ASSERT_TRUE(g[i]);
    EXPECT_EQ(g[i]->behaviour, 2);
    EXPECT_FLOAT_EQ(g[i]->speed, 0.6f);
  }
}

TEST_F(SpawnTest, GruntImageNames) {
  // The gaps at codes 0 and 3 shift the numbering: code 4 is grunt3 and code 8 is grunt7. Codes
  // outside the table's names give an empty string, not null.
  const char* names[] = {"", "grunt1", "grunt2", "", "grunt3", "grunt4", "grunt5", "grunt6", "grunt7", ""};
  for (int code = 0; code <= 9; ++code) EXPECT_EQ(std::string(waveData::gruntImageName(code)), names[code]);
  EXPECT_EQ(std::string(waveData::gruntImageName(-1)), "");
}

TEST_F(SpawnTest, PodsAndBulletSpeed) {
  waveData w;
  w.numberOfRescuables = 7;
  w.enemyBulletSpeed = 2.5f;
  PodList pods;
  EnemyList enemies;
  EXPECT_EQ(w.generateRescuableList(pods), 0);
  EXPECT_EQ(pods.size(), 7u);
  // Cleared first to prove that generateEnemyList writes the wave's bullet speed even when it adds
  // no enemy.
  currentEnemyBulletSpeed = 0;
  EXPECT_EQ(w.generateEnemyList(enemies), 0);
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(currentEnemyBulletSpeed, 2.5f);
}

}  // namespace
