// Mines and shurikens.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_testutil.h"
#include "play/mine.h"
#include "play/shuriken.h"

namespace {

using BouncerTest = enemytest::KindTest;

TEST_F(BouncerTest, SmallVelocityComponentsBecomeFullOnes) {
  // The bounds include 0.2, itself below the 0.3 threshold: there a component may only be 0 or 0.2
  // in size. Negative speeds must behave the same. Velocities are random, hence 300 tries for each
  // bound.
  for (float speed : {5.0f, 0.2f, -0.2f, -3.0f}) {
    for (int i = 0; i < 300; ++i) {
      auto m = mine::Create(100, 100, "", speed, 0, 0);
      for (float v : {m->xVel, m->yvel}) {
        EXPECT_LE(std::fabs(v), std::fabs(speed)) << speed;
        // Nothing small is left but 0 and the full bound.
        if (std::fabs(v) < 0.3f) {
          EXPECT_TRUE(v == 0 || std::fabs(v) == std::fabs(speed)) << v << " from " << speed;
        }
      }
    }
  }
}

TEST_F(BouncerTest, MineWaitsShurikenMovesAtOnce) {
  auto m = mine::Create(100, 100, "", 2, 0, 0);
  // The random velocity is replaced so that the positions below are exact.
  m->xVel = 2;
  m->yvel = 0;
  run(*m, 60);
  EXPECT_EQ(m->x, 100);
  EXPECT_EQ(m->Angle, 60);  // it spins while it waits
  step(*m);
  EXPECT_EQ(m->x, 102);

  auto s = shuriken::Create(100, 100, "", 5, 0, 0);
  s->xVel = 5;
  s->yvel = -4.1f;
  step(*s);
  EXPECT_EQ(s->x, 105);
  EXPECT_NEAR(s->y, 95.9f, 1e-4f);
  EXPECT_EQ(s->Angle, 15);
  EXPECT_NEAR(EntityYaw(s->entity), 3, 1e-3f);
  EXPECT_EQ(s->collrect.w, 30);
}

TEST_F(BouncerTest, BouncesOffTheWallsAndIsNeverPushed) {
  auto m = mine::Create(785, 300, "", 6, 0, 0);
  // Skips the 60 frames of waiting. The step then takes x from 785 to 791, past the limit, so it
  // is set to 789 and the velocity flips.
  m->time = 60;
  m->xVel = 6;
  m->yvel = 0;
  step(*m);
  EXPECT_EQ(m->x, 789);
  EXPECT_EQ(m->xVel, -6);

  auto s = shuriken::Create(100, 15, "", 5, 0, 0);
  s->xVel = 0;
  s->yvel = -5;
  // 15 - 5 = 10 is above the upper limit, so y becomes 11.
  step(*s);
  EXPECT_EQ(s->y, 11);
  EXPECT_EQ(s->yvel, 5);

  // Hits do not move them and they push nobody.
  const float mx = m->x;
  m->nudge();
  s->nudge();
  EXPECT_EQ(m->x, mx);
  EXPECT_EQ(s->y, 11);
  auto other = playtest::dummyEnemy::Create(m->x, m->y);
  // The dummy can be pushed and sits exactly on the mine, so if it stays put, that is because the
  // mine does not push.
  other->canNudge = 1;
  enemies.addLast(m);
  enemies.addLast(other);
  m->checkselfcollisions(enemies);
  EXPECT_EQ(other->x, mx);
}

TEST_F(BouncerTest, EnergiesValuesAndKills) {
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    // Mines get 3, 6 and 9 energy as difficulty rises, while a shuriken keeps 1.
    EXPECT_EQ(mine::Create(0, 0, "", 1, 0, 0)->energy, 3.0f * d);
    EXPECT_EQ(shuriken::Create(0, 0, "", 5, 0, 0)->energy, 1);
  }
  auto m = mine::Create(100, 100, "", 1, 0, 0);
  auto s = shuriken::Create(100, 100, "", 5, 0, 0);
  EXPECT_EQ(m->value, 30);
  EXPECT_EQ(s->value, 10);
  EXPECT_EQ(m->tripleval(), 0);
  EXPECT_EQ(s->tripleval(), 1);
  EXPECT_EQ(m->isgen, 0);
  EXPECT_EQ(s->isgen, 1);
  EXPECT_EXPLOSION_SIZE(*m, 12.0f);
  EXPECT_EXPLOSION_SIZE(*s, 9.0f);
}

}  // namespace
