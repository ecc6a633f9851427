// Orbiters and straights.
#include "play/orbiter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemy_testutil.h"
#include "play/straight.h"

namespace {

using PathTest = enemytest::KindTest;

TEST_F(PathTest, OrbiterStaysOnItsCircleClockwise) {
  // Create varies radius within 0 to 70 and attacktimer within 0 to 120, so the ranges are checked
  // over fifty orbiters instead of one.
  for (int i = 0; i < 50; ++i) {
    auto o = orbiter::Create(0, 0, "", 0, 0, 30);
    EXPECT_GE(o->radius, 0);
    EXPECT_LE(o->radius, 70);
    EXPECT_GE(o->attacktimer, 0);
    EXPECT_LE(o->attacktimer, 120);
    // A fresh orbiter stands still for its first 60 frames; starting at 60 makes the very next
    // step move it.
    o->time = 60;
    for (int f = 0; f < 20; ++f) {
      step(*o);
      EXPECT_NEAR(std::hypot(o->x - 400, o->y - 300), 200 + o->radius, 1e-2f);
    }
  }
  auto o = orbiter::Create(0, 0, "", 0, 0, 0);
  // One step adds a degree, so 89 becomes 90 and y is 300 + 200 + 10 = 510, with y growing
  // downwards.
  o->Angle = 89;
  o->radius = 10;
  o->time = 60;
  step(*o);
  EXPECT_NEAR(o->x, 400, 1e-3f);  // straight below the centre at 90
  EXPECT_NEAR(o->y, 510, 1e-3f);
  step(*o);
  EXPECT_LT(o->x, 400);  // clockwise on the screen: from below it goes left
}

TEST_F(PathTest, OrbiterClockRunsOnlyWhileMovingAndAimsAtTheShip) {
  auto o = orbiter::Create(0, 0, "", 0, 0, 10);
  o->attacktimer = 5;
  const float x0 = o->x;
  run(*o, 60);
  EXPECT_EQ(o->attacktimer, 5);
  EXPECT_EQ(o->x, x0);
  // With interval 10 the timer passes 10, 20 and 30 at times 65, 75 and 85 without a shot, so
  // exactly one is expected by time 95.
  run(*o, 35);  // time 95, attacktimer 40: one volley at 40
  ASSERT_EQ(shots.size(), 1u);
  auto s = shots.first();
  EXPECT_EQ(s->bullettype, 3);
  EXPECT_NEAR(enemytest::heading(s->Angle),
              enemytest::heading(static_cast<float>(std::atan2(300 - s->oldy, 400 - s->oldx) * 180 / M_PI)),
              1e-2f);
  // A restart keeps it on its path.
  const float x = o->x;
  o->shuffle();
  EXPECT_EQ(o->time, 0);
  EXPECT_EQ(o->x, x);
  EXPECT_EQ(o->collrect.w, 20);
}

TEST_F(PathTest, StraightWrapsAndDropsShotsFromItsLoopCentre) {
  auto s = straight::Create(0, 0, "", 0, 0, 10);
  EXPECT_GE(s->y, 20);
  EXPECT_LE(s->y, 200);
  EXPECT_GE(s->speed, 2);
  EXPECT_LE(s->speed, 10);
  s->x = 815;
  s->speed = 6;
  s->time = 91;
  // The step brings the timer to 10, the firing interval, so shot and wrap fall in the same frame:
  // x goes from 815 to 821 and then to -20.
  s->attacktimer = 9;
  step(*s, 7);
  EXPECT_EQ(s->x, -20);
  ASSERT_EQ(shots.size(), 1u);
  auto shot = shots.first();
  EXPECT_EQ(shot->oldx, -20);  // fired after the wrap, from the centre
  EXPECT_EQ(shot->oldy, s->y);
  EXPECT_EQ(shot->Angle, 90);
  // The shot flies at 2 although step was given 7.
  EXPECT_EQ(shot->speed, 2);
  EXPECT_EQ(shot->bullettype, 4);
  // The box follows x2, not the wrapped x, so for this frame it is still at the right edge.
  EXPECT_NEAR(s->collrect.x + 15, s->x2, 1e-4f);
  EXPECT_NEAR(std::hypot(s->x2 - 821, s->y2 - s->y), s->radius, 1e-3f);  // the body still at 821
  // Never clamped, so a knock-back keeps its new centre.
  s->x = -20;
  s->keepinbounds();
  EXPECT_EQ(s->x, -20);
  s->nudge();
  EXPECT_NE(s->x, -20);
}

TEST_F(PathTest, EnergiesAndExplosions) {
  const float straightEnergy[] = {3, 5, 5};
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    EXPECT_EQ(orbiter::Create(0, 0, "", 0, 0, 0)->energy, 3.0f * d);
    EXPECT_EQ(straight::Create(0, 0, "", 0, 0, 0)->energy, straightEnergy[d - 1]);
  }
  auto o = orbiter::Create(0, 0, "", 0, 0, 0);
  auto s = straight::Create(0, 0, "", 0, 0, 0);
  EXPECT_EXPLOSION_SIZE(*o, 12.0f);
  EXPECT_EXPLOSION_SIZE(*s, 8.0f);
}

}  // namespace
