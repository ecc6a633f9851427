/*
 * Steps one electrode at a time through the shared arena and checks when it fires, when it sounds,
 * how it moves and how its energy grows with difficulty.
 */
#include "play/electrode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy_testutil.h"

namespace {

using ElectrodeTest = enemytest::KindTest;

TEST_F(ElectrodeTest, SparksFromNinetyOneSoundFromNinetyTwo) {
  ::sound = 1;
  auto e = electrode::Create(200, 200, "", 0, 0, 7);
  std::vector<int> soundAt;
  for (int t = 1; t <= 100; ++t) {
    // A channel value that differs after the step is the sign that the sound was started again on
    // that frame.
    const Channel before = electricChannel;
    const std::size_t shotsBefore = shots.size();
    step(*e);
    EXPECT_EQ(shots.size() - shotsBefore, t > 90 ? 2u : 0u) << t;
    if (electricChannel != before) soundAt.push_back(t);
  }
  // Two shots come on each frame from 91 on, but the sound restarts just on every fourth one.
  EXPECT_EQ(soundAt, (std::vector<int>{92, 96, 100}));
  for (const auto& s : shots.toVector()) {
    EXPECT_EQ(s->bullettype, 2);
    EXPECT_LE(std::fabs(s->oldx - 200), 5);
    EXPECT_LE(std::fabs(s->oldy - 200), 5);
  }
}

TEST_F(ElectrodeTest, DriftsTumblesAndHasNoCap) {
  ship->x = 200;
  ship->y = 400;
  auto e = electrode::Create(200, 200, "", 1.5f, 0, 0);
  run(*e, 61);
  // Over 61 steps y gains 1.5 in total, the length of a single step at speed 1.5, while the pitch
  // gains 61 degrees.
  EXPECT_NEAR(e->y, 201.5f, 1e-4f);
  EXPECT_NEAR(EntityPitch(e->entity), 61, 1e-3f);
  EXPECT_EQ(e->collrect.w, 60);
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    EXPECT_EQ(electrode::Create(0, 0, "", 1, 0, 0)->energy, 7.0f * d);
  }
  EXPECT_EXPLOSION_SIZE(*e, 30.0f);
}

}  // namespace
