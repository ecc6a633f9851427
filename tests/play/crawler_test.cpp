// Crawlers and triple crawlers.
#include "play/crawler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy_testutil.h"
#include "play/triplecrawler.h"

namespace {

using CrawlerTest = enemytest::KindTest;

TEST_F(CrawlerTest, PlacedOnItsWallWithItsHeading) {
  struct Case {
    int wall;
    float angle;
    bool fixedY;  // else x is fixed
    float on;
  } cases[] = {{1, 90, true, 0}, {2, 180, false, 800}, {3, 270, true, 600}, {4, 0, false, 0}};
  // The first argument of Create() is the wall: 1 top, 2 right, 3 bottom, 4 left. Each heading
  // points into the arena, with 90 being down, and the shot must leave along it.
  for (const Case& c : cases) {
    auto k = crawler::Create(static_cast<float>(c.wall), 0, "", 0, 0, 30);
    EXPECT_EQ(k->Sort, c.wall);
    EXPECT_EQ(k->Angle, c.angle);
    EXPECT_EQ(c.fixedY ? k->y : k->x, c.on);
    primeToFire(*k);
    // The cases share one shot list, so it is emptied before the single shot is counted.
    shots.clear();
    step(*k);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.first()->Angle, c.angle);
  }
}

TEST_F(CrawlerTest, SlidesLevelWithTheShipWithinItsLimits) {
  auto k = crawler::Create(1, 0, "", 0, 0, 0);
  auto t = triplecrawler::Create(1, 0, "", 0, 0, 0);
  k->x = t->x = 100;
  ship->x = 700;
  run(*k, 400);
  run(*t, 400);
  // Movement goes in steps of 2, so the crawler can settle near the ship's x without matching it.
  EXPECT_LE(std::fabs(k->x - 700), 2);
  EXPECT_EQ(k->y, 0);
  ship->x = 2;
  run(*k, 400);
  run(*t, 400);
  // The crawler stops 5 units from the corner, while the triple crawler follows the ship closer to
  // it.
  EXPECT_EQ(k->x, 5);
  EXPECT_LE(std::fabs(t->x - 2), 2);

  // One unit to its right: +2, then -2.
  k->x = 100;
  ship->x = 101;
  step(*k);
  EXPECT_EQ(k->x, 100);

  auto side = crawler::Create(2, 0, "", 0, 0, 0);
  side->time = 61;
  side->y = 597;
  ship->y = 700;
  step(*side);
  // The ship pulls it down past the limit, which is 600 - 5 = 595 on a side wall.
  EXPECT_EQ(side->y, 595);
  EXPECT_EQ(side->x, 800);
  side->x = 700;
  // Even when moved off its wall by hand, it is put back on x 800.
  side->keepinbounds();
  EXPECT_EQ(side->x, 800);
}

TEST_F(CrawlerTest, TripleVolleyAndSparksOnVolleyFramesOnly) {
  auto t = triplecrawler::Create(3, 0, "", 0, 0, 20);
  std::vector<int> volleyFrames;
  std::vector<int> sparkFrames;
  for (int f = 1; f <= 200; ++f) {
    // Sizes are compared around each step because the lists keep what earlier frames added.
    const std::size_t shotsBefore = shots.size();
    const std::size_t sparksBefore = sparks.size();
    step(*t);
    if (shots.size() > shotsBefore) {
      EXPECT_EQ(shots.size() - shotsBefore, 3u);
      volleyFrames.push_back(f);
    }
    if (sparks.size() > sparksBefore) {
      EXPECT_EQ(sparks.size() - sparksBefore, 20u);
      sparkFrames.push_back(f);
    }
  }
  // The first volley comes at frame 100, then one every 20 frames, the firing rate given to
  // Create().
  EXPECT_EQ(volleyFrames, (std::vector<int>{100, 120, 140, 160, 180, 200}));
  EXPECT_EQ(sparkFrames, volleyFrames);
  const auto all = shotAngles();
  // From the bottom wall the middle shot goes straight up at 270, the others 45 degrees to either
  // side.
  EXPECT_EQ(std::vector<float>(all.begin(), all.begin() + 3), (std::vector<float>{270, 225, 315}));
  EXPECT_EQ(t->collrect.w, 60);
}

TEST_F(CrawlerTest, EnergiesLooksAndRestart) {
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    EXPECT_EQ(crawler::Create(1, 0, "", 0, 0, 0)->energy, 5.0f * d);
    EXPECT_EQ(triplecrawler::Create(1, 0, "", 0, 0, 0)->energy, 5.0f * d);
  }
  auto k = crawler::Create(4, 0, "", 0, 0, 0);
  step(*k);
  EXPECT_NEAR(EntityYaw(k->entity), -280, 1e-2f);
  EXPECT_LE(std::fabs(EntityX(k->entity) - k->x), 0.5f);  // the shiver
  EXPECT_EQ(k->collrect.w, 20);
  const float y = k->y;
  // A restart resets the wait but leaves the crawler where it was along its wall.
  k->shuffle();
  EXPECT_EQ(k->time, 0);
  EXPECT_EQ(k->y, y);
  auto t = triplecrawler::Create(1, 0, "", 0, 0, 0);
  EXPECT_EXPLOSION_SIZE(*k, 15.0f);
  EXPECT_EXPLOSION_SIZE(*t, 16.0f);
}

}  // namespace
