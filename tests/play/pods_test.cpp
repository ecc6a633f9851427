/*
 * Checks how rescue pods choose their start and destination, drift towards it and get collected.
 * Create makes the random choices, Update moves the pod and places its box, and checkcollisions
 * compares that box with the ship's, so a pod has to be updated once before it can be touched
 * where it is drawn.
 */
#include <gtest/gtest.h>

#include "game_testutil.h"
#include "play/rescuable.h"

namespace {

class PodTest : public ::testing::Test {
 protected:
  void SetUp() override { playtest::resetWorld(); }
  player ship;
};

TEST_F(PodTest, ZeroMeansRandomPerAxis) {
  for (int i = 0; i < 300; ++i) {
    auto p = rescuable::Create(0, 0);
    ASSERT_GE(p->x, 10);
    ASSERT_LE(p->x, 790);
    ASSERT_GE(p->y, 10);
    ASSERT_LE(p->y, 590);
    ASSERT_LE(p->destinationY, 590);
  }
  // Just the zero coordinate is drawn; the other is kept as given.
  auto kept = rescuable::Create(0, 250);
  EXPECT_EQ(kept->y, 250);
  EXPECT_NE(kept->x, 0);
}

TEST_F(PodTest, DrawOrderIsOrbitPositionThenDestination) {
  seedRandom(17);
  const int orbit = randomInt(0, 359);
  const int x = randomInt(10, 790);
  const int dx = randomInt(10, 790);
  const int dy = randomInt(10, 590);
  // Reseeding replays the draws above inside Create. The given y of 123 uses no draw, so
  // destinationX follows directly after x; a draw added or moved would shift the later values.
  seedRandom(17);
  auto p = rescuable::Create(0, 123);
  EXPECT_EQ(p->orbit, orbit);
  EXPECT_EQ(p->x, x);
  EXPECT_EQ(p->destinationX, dx);
  EXPECT_EQ(p->destinationY, dy);
}

TEST_F(PodTest, TutorialDestinationsStayHigh) {
  tutorialRunning = 1;
  for (int i = 0; i < 300; ++i) {
    auto p = rescuable::Create(0, 0);
    ASSERT_LE(p->destinationY, 400);
  }
}

TEST_F(PodTest, DriftArrivalAndBox) {
  auto p = rescuable::Create(100, 100);
  p->createent();
  EXPECT_EQ(p->collrect.w, 0);
  ship.collrect = rect::Create(396, 296, 8, 8);
  EXPECT_EQ(p->checkcollisions(ship.collrect), 0);  // a fresh pod's box sits at the origin

  // Ends its step 2 units left of the destination: a new destination in the same frame.
  p->x = 97.5f;
  p->y = 100;
  p->destinationX = 100;
  p->destinationY = 100;
  // The step is half a unit: 97.5 becomes 98, close enough to count as arrived.
  p->Update(ship);
  EXPECT_FLOAT_EQ(p->x, 98);
  // Both coordinates are tested together, since a new draw may repeat one of them.
  EXPECT_FALSE(p->destinationX == 100 && p->destinationY == 100);
  // Ends 2.5 away: arrives a frame later.
  p->x = 97;
  p->y = 100;
  p->destinationX = 100;
  p->destinationY = 100;
  p->Update(ship);
  EXPECT_EQ(p->destinationX, 100);
  EXPECT_FLOAT_EQ(p->collrect.x, 97.5f - 20);
  EXPECT_FLOAT_EQ(p->collrect.w, 40);
  EXPECT_FLOAT_EQ(EntityX(p->e), 97.5f);
}

TEST_F(PodTest, TouchingEdgesCollect) {
  auto p = rescuable::Create(100, 100);
  p->destinationX = 100;
  p->destinationY = 200;
  p->Update(ship);
  const rect& r = p->collrect;
  // Boxes that share an edge count as touching; a gap of 0.01 does not.
  EXPECT_EQ(p->checkcollisions(rect::Create(r.x + r.w, r.y, 8, 8)), 1);
  EXPECT_EQ(p->checkcollisions(rect::Create(r.x + r.w + 0.01f, r.y, 8, 8)), 0);
}

}  // namespace
