/*
 * Checks the hostile pod in the one-enemy arena: it homes without a wait, leaves only when fast
 * enough, scores by difficulty and trails particles.
 */
#include "play/evilrescuable.h"

#include <gtest/gtest.h>

#include "enemy_testutil.h"

namespace {

using EvilPodTest = enemytest::KindTest;

TEST_F(EvilPodTest, HomesFromItsFirstFrame) {
  ship->x = 400;
  ship->y = 300;
  auto p = evilrescuable::Create(400, 100, "", 3, 0, 0);
  EXPECT_EQ(p->radius, 20);
  EXPECT_EQ(step(*p), 0);
  EXPECT_NEAR(p->x, 400, 1e-3f);
  // It was created with heading 0, yet moves 3 straight down toward the ship on its first step.
  EXPECT_NEAR(p->y, 103, 1e-3f);
  EXPECT_EQ(p->collrect.w, 10);
  EXPECT_EQ(p->radius, 3);
}

TEST_F(EvilPodTest, LeavesTheArenaOnlyFasterThanTen) {
  ship->x = 400;
  // A ship below the arena pulls the pod against the bottom edge. At speed 10 it reaches 600,
  // which does not end it, and the bounds put it back to 590; at 11 it reaches 601 and ends.
  ship->y = 700;
  auto slow = evilrescuable::Create(400, 590, "", 10, 0, 0);
  EXPECT_EQ(run(*slow, 20), 0);  // held at 590 by the bounds
  EXPECT_EQ(slow->y, 590);
  auto fast = evilrescuable::Create(400, 590, "", 11, 0, 0);
  EXPECT_EQ(step(*fast), 1);
}

TEST_F(EvilPodTest, ValuesTrailAndGreenExplosion) {
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    auto p = evilrescuable::Create(0, 0, "", 1, 0, 0);
    EXPECT_EQ(p->value, 30 * d);
    EXPECT_EQ(p->damage(1, shrap), 1);
    EXPECT_EQ(p->isbullet, 1);
    EXPECT_EQ(p->tripleval(), 1);
  }
  auto p = evilrescuable::Create(100, 100, "", 0, 0, 0);
  run(*p, 30);
  ASSERT_EQ(shrap.size(), 3u);  // time 10, 20, 30
  EXPECT_EQ(shrap.first()->mesh, 1);
  ExplosionList list;
  p->makeExplosions(list, shrap);
  EXPECT_EQ(list.first()->piece(0)->r, 0);
  EXPECT_EQ(list.first()->piece(0)->g, 255);
  EXPECT_EXPLOSION_SIZE(*p, 8.0f);
}

}  // namespace
