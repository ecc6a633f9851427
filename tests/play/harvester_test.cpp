/*
 * Checks how a harvester hunts pods and turns them into evil ones. An update picks a pod from the
 * list, moves towards it and, once close enough and old enough, removes it and adds an
 * evilrescuable to the enemies. With no pod left it goes for the ship. Picking and harvesting take
 * separate updates, so the tests step once to choose a target before they expect a harvest.
 */
#include "play/harvester.h"

#include <gtest/gtest.h>

#include "enemy_testutil.h"
#include "play/evilrescuable.h"
#include "play/rescuable.h"

namespace {

class HarvesterTest : public enemytest::KindTest {
 protected:
  // Gives the pod its entities as well as a place in the list, so a harvest has something to free.
  std::shared_ptr<rescuable> pod(float px, float py) {
    auto p = rescuable::Create2(px, py);
    p->createent();
    pods.addLast(p);
    return p;
  }
  int evilPods() const {
    int n = 0;
    for (const auto& e : enemies.toVector()) n += std::dynamic_pointer_cast<evilrescuable>(e) ? 1 : 0;
    return n;
  }
};

// Both limits are strict: 9.9 units is near enough and 10 is not, time 91 is late enough and 90 is
// not. Speed 0 keeps the distance fixed over both steps.
TEST_F(HarvesterTest, HarvestsWithinTenOnBothAxesOnceTimeIsAboveNinety) {
  struct Case {
    float dx, dy;
    int startTime;
    bool harvests;
  } cases[] = {{9.9f, 9.9f, 91, true}, {-9.9f, 9.9f, 91, true}, {10, 0, 91, false},
               {0, -10, 91, false},    {0, 0, 90, false},       {0, 0, 0, false}};
  for (const Case& c : cases) {
    pods.clear();
    enemies.clear();
    auto p = pod(200, 200);
    auto h = harvester::Create(200 + c.dx, 200 + c.dy, "", 0, 0, 0);
    h->time = c.startTime;
    step(*h);  // picks the pod
    EXPECT_EQ(h->livePod(pods), p);
    // The picking step advanced time, so it is set back; otherwise the case at 90 would be tested
    // at 91.
    h->time = c.startTime;
    step(*h);
    EXPECT_EQ(evilPods(), c.harvests ? 1 : 0) << c.dx << ", " << c.dy << " at " << c.startTime;
    EXPECT_EQ(pods.empty(), c.harvests);
  }
}

// Update 91 still reads time 90, so the harvest comes with update 92, which reads 91.
TEST_F(HarvesterTest, NoHarvestInTheFirstNinetyOneUpdates) {
  pod(200, 200);
  auto h = harvester::Create(200, 200, "", 0, 0, 0);
  run(*h, 91);  // time 1..91: the test reads the value before each count
  EXPECT_EQ(evilPods(), 0);
  step(*h);
  EXPECT_EQ(evilPods(), 1);
}

// The evil pod takes its speed from currentEvilRescuableSpeed at the harvest, so that global has
// to be set beforehand.
TEST_F(HarvesterTest, LastPodTakenThenItGoesForTheShip) {
  currentEvilRescuableSpeed = 1.5f;
  auto p = pod(200, 200);
  auto h = harvester::Create(200, 200, "", 1, 0, 0);
  h->time = 100;
  step(*h);
  step(*h);
  ASSERT_TRUE(pods.empty());
  ASSERT_EQ(evilPods(), 1);
  EXPECT_EQ(enemies.first()->speed, 1.5f);
  EXPECT_FALSE(p->entity);  // the pod's entities were freed
  // The frame of the harvest still aims at the pod's place; the next one at the ship.
  ship->x = 200;
  ship->y = 500;
  step(*h);
  EXPECT_NEAR(h->targety, 500, 1e-4f);
  EXPECT_GT(h->y, 200);
}

// Several harvesters may hunt one pod, so a remembered target counts only while the list still
// holds it. Here hunted keeps the removed pod alive, which shows that a living object alone is not
// enough; h3 must choose another from the list.
TEST_F(HarvesterTest, APodCollectedOrTakenIsNeverMistakenForALiveOne) {
  auto a = pod(200, 200);
  auto h1 = harvester::Create(200, 200, "", 0, 0, 0);
  auto h2 = harvester::Create(200, 200, "", 0, 0, 0);
  h1->time = h2->time = 100;
  step(*h1);
  step(*h2);
  ASSERT_EQ(h2->livePod(pods), a);
  // The first takes it; the second must not take it again.
  step(*h1);
  EXPECT_EQ(evilPods(), 1);
  step(*h2);
  EXPECT_EQ(evilPods(), 1);
  EXPECT_EQ(h2->livePod(pods), nullptr);

  // A pod the ship collects (dropped from the list while something still holds it).
  auto b = pod(600, 400);
  auto c = pod(100, 500);
  auto h3 = harvester::Create(100, 100, "", 0, 0, 0);
  step(*h3);
  auto hunted = h3->livePod(pods);
  ASSERT_TRUE(hunted);
  pods.remove(hunted);
  step(*h3);
  auto next = h3->livePod(pods);
  ASSERT_TRUE(next);
  EXPECT_NE(next, hunted);
  EXPECT_TRUE(pods.contains(next));
}

// Eight updates bring time to 8 and give two sparks, matching a beat of one in four.
TEST_F(HarvesterTest, ValuesSparksAndLook) {
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    EXPECT_EQ(harvester::Create(0, 0, "", 1, 0, 0)->energy, 2.0f * d);
  }
  auto h = harvester::Create(100, 100, "", 1, 0, 0);
  EXPECT_EQ(h->value, 20);
  run(*h, 8);
  EXPECT_EQ(sparks.size(), 2u);
  EXPECT_EQ(h->collrect.w, 30);
  EXPECT_EXPLOSION_SIZE(*h, 14.0f);
}

}  // namespace
