// The bosses of waves 49 and 50.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy_testutil.h"
#include "play/boss1.h"
#include "play/boss2.h"

namespace {

using BossTest = enemytest::KindTest;

TEST_F(BossTest, StandsStillForSixtyFramesThenCirclesItsEllipse) {
  auto b = boss1::Create(2, 0, "", 0, 180, 7);
  EXPECT_NEAR(b->x, 50, 1e-3f);
  EXPECT_NEAR(b->y, 100, 1e-3f);
  // The attack clock has to stand still during the wait; it counts moving frames only.
  const int clock = b->attacktimer;
  run(*b, 60);
  EXPECT_NEAR(b->x, 50, 1e-3f);
  EXPECT_EQ(b->attacktimer, clock);
  step(*b);
  EXPECT_EQ(b->attacktimer, clock + 1);
  // The first moving frame adds the step of 2 to the starting angle of 180.
  EXPECT_EQ(b->Angle, 182);
  // 180 moving frames go once around; the half-axes are 350 and 50.
  float minY = 1000;
  float maxY = -1000;
  // A full turn is 360 / 2 = 180 steps. One was taken above, so 179 more bring the boss back to x
  // 50.
  for (int i = 0; i < 179; ++i) {
    step(*b);
    EXPECT_NEAR(std::pow((b->x - 400) / 350, 2) + std::pow((b->y - 100) / 50, 2), 1, 1e-3f);
    minY = std::min(minY, b->y);
    maxY = std::max(maxY, b->y);
  }
  EXPECT_NEAR(b->x, 50, 1e-2f);
  EXPECT_NEAR(minY, 50, 1e-2f);
  EXPECT_NEAR(maxY, 150, 1e-2f);
  EXPECT_EQ(b->collrect.w, 80);

  // The second kind: a narrower ellipse, from (250, 100).
  auto c = boss2::Create(2, 0, "", 0, 180, 3);
  EXPECT_NEAR(c->x, 250, 1e-3f);
}

TEST_F(BossTest, WaveFortyNineBossesAreMirrorImages) {
  auto a = boss1::Create(2, 0, "", 0, 180, 7);
  auto b = boss1::Create(-2, 0, "", 0, 0, 7);
  EXPECT_NEAR(b->x, 750, 1e-3f);
  // After n moving frames the angles are 180 + 2n and -2n. Their cosines are opposite and their
  // sines equal, so the x values add up to twice the centre, 800, and the y values match.
  for (int i = 0; i < 150; ++i) {
    step(*a);
    step(*b);
    EXPECT_NEAR(a->x + b->x, 800, 1e-2f);
    EXPECT_NEAR(a->y, b->y, 1e-2f);
  }
}

TEST_F(BossTest, ModeSwitchAtThreeHundredFiresTheRingThatFrame) {
  auto b = boss1::Create(2, 0, "", 0, 180, 7);
  // Starting the clock at 120 lets it reach 300 on moving frame 180, which shortens the run.
  b->attacktimer = 120;
  std::vector<int> ringFrames;
  int moving = 0;
  // 600 frames are 60 of waiting and 540 of movement, so the clock ends at 660. That covers the
  // whole ring phase from 300 to 600 and the return of the single shots.
  for (int f = 1; f <= 600; ++f) {
    const std::size_t before = shots.size();
    step(*b);
    if (b->time > 60) ++moving;
    // A ring is recognised by exactly 36 new shots in one step. Nothing removes shots from the
    // list here, so the difference in size is what this step fired.
    if (shots.size() - before == 36) ringFrames.push_back(moving);
    // The clock stands at 299, the last frame before the switch, so the settings must still be
    // those of the single shots.
    if (moving == 179) {
      EXPECT_EQ(b->mode, 1);
      EXPECT_EQ(b->firerate, 7);
    }
  }
  ASSERT_FALSE(ringFrames.empty());
  EXPECT_EQ(ringFrames.front(), 180);
  EXPECT_EQ(ringFrames[1], 240);  // rings every 60 frames
  // After 300 frames of rings the single shots return, every 7 frames.
  EXPECT_EQ(b->mode, 1);
  EXPECT_EQ(b->firerate, 7);
  auto ring = shots.toVector();
  std::vector<float> firstRing;
  // Type 1 marks ring shots and type 4 single ones. Shots are kept in firing order, so the first
  // 36 of type 1 form the first ring, 10 degrees apart.
  for (const auto& s : ring) {
    if (s->bullettype == 1) firstRing.push_back(s->Angle);
    if (firstRing.size() == 36) break;
  }
  ASSERT_EQ(firstRing.size(), 36u);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(firstRing[i], 10.0f * i);
  EXPECT_EQ(ring.front()->bullettype, 4);  // the first single shot, straight down
  EXPECT_EQ(ring.front()->Angle, 90);
  EXPECT_EQ(ring.front()->speed, 2);
}

TEST_F(BossTest, SecondKindAimsAFanAtTheShip) {
  auto b = boss2::Create(0, 0, "", 0, 180, 3);  // step 0: it stays at (250, 100)
  ship->x = 250;
  ship->y = 500;
  primeToFire(*b);
  step(*b);
  EXPECT_NEAR(b->x, 250, 1e-3f);
  ASSERT_EQ(shots.size(), 3u);
  // The ship is straight below, which is 90 degrees because y grows downwards. The other two shots
  // go 30 degrees to either side.
  const auto got = shotAngles();
  const float expected[] = {90, 60, 120};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(enemytest::heading(got[i]), expected[i], 1e-3f) << i;
  for (const auto& s : shots.toVector()) {
    EXPECT_EQ(s->bullettype, 3);
    EXPECT_EQ(s->speed, 5);
  }
}

TEST_F(BossTest, DropsByKindAndStep) {
  // The step decides the drop: 2 and -2, the steps of the mirrored pair, give different bonuses,
  // and a step of 1 gives none.
  struct Case {
    float step;
    std::vector<int> types;
  } cases[] = {{2, {3}}, {-2, {2}}, {1, {}}};
  for (const Case& c : cases) {
    // getbonus() appends to a list shared by the cases, so leftovers would be counted again.
    bonuses.clear();
    boss1::Create(c.step, 0, "", 0, 0, 7)->getbonus(bonuses);
    std::vector<int> got;
    for (const auto& b : bonuses.toVector()) got.push_back(b->bonusType);
    EXPECT_EQ(got, c.types) << c.step;
  }
  bonuses.clear();
  boss2::Create(2, 0, "", 0, 180, 3)->getbonus(bonuses);
  EXPECT_EQ(bonuses.size(), 10u);
  for (const auto& b : bonuses.toVector()) EXPECT_EQ(b->bonusType, 1);
}

TEST_F(BossTest, HitsNeverMoveItAndItTakesManyOfThem) {
  difficulty = 3;
  auto b = boss1::Create(2, 0, "", 0, 180, 7);
  // Runs past the 60-frame wait, so the boss has left its starting point and a jump back there
  // would show.
  run(*b, 100);
  const float x = b->x;
  const float y = b->y;
  b->nudge();
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(b->y, y);
  int hits = 0;
  while (b->damage(1, shrap) == 0) ++hits;
  // hits counts the blows that returned 0; the one that killed is the extra one.
  EXPECT_EQ(hits + 1, 375);
  EXPECT_EQ(boss2::Create(2, 0, "", 0, 180, 3)->energy, 750);
  EXPECT_EQ(b->value, 100000);
  EXPECT_EQ(boss2::Create(2, 0, "", 0, 180, 3)->value, 250000);
  EXPECT_EXPLOSION_SIZE(*b, 40.0f);
  auto c = boss2::Create(2, 0, "", 0, 180, 3);
  EXPECT_EXPLOSION_SIZE(*c, 60.0f);
  // A restart only restarts the wait.
  b->shuffle();
  EXPECT_EQ(b->time, 0);
  EXPECT_EQ(b->x, x);
}

TEST_F(BossTest, GhostsTrailOneAFrame) {
  auto b = boss2::Create(2, 0, "", 0, 180, 3);
  // Five frames lie inside the wait, so the ghosts appear even while the boss stands still.
  run(*b, 5);
  ASSERT_EQ(shrap.size(), 5u);
  auto g = shrap.first();
  EXPECT_EQ(g->mesh, 4);
  EXPECT_EQ(g->Alpha, 1.5f);
  EXPECT_EQ(g->speed, 0.5f);
  EXPECT_EQ(g->speedmod, 0.2f);
  EXPECT_EQ(g->r, 255);
  EXPECT_EQ(g->b, 255);
  EXPECT_TRUE(sparks.empty());
}

TEST_F(BossTest, WaveSetUpAddsTheBosses) {
  struct Case {
    int startwave;
    int boss1s, boss2s;
  } cases[] = {{48, 2, 0}, {49, 0, 1}, {47, 0, 0}};
  // startwave counts from zero, so 48 starts wave 49 with its pair and 49 starts wave 50 with the
  // single boss2.
  for (const Case& c : cases) {
    auto g = playtest::startedGame(c.startwave);
    int one = 0;
    int two = 0;
    for (const auto& e : g->enemylist.toVector()) {
      one += std::dynamic_pointer_cast<boss1>(e) ? 1 : 0;
      two += std::dynamic_pointer_cast<boss2>(e) ? 1 : 0;
    }
    EXPECT_EQ(one, c.boss1s) << c.startwave;
    EXPECT_EQ(two, c.boss2s) << c.startwave;
    // The bosses are expected at the end of the list, behind the wave's own enemies. For the other
    // cases the cast may give null, so it is checked only for the pair.
    auto last = std::dynamic_pointer_cast<bossbase>(g->enemylist.last());
    if (c.boss1s == 2) {
      ASSERT_TRUE(last);
      EXPECT_EQ(last->anglemod, -2);
      EXPECT_EQ(last->firerate, 7);
    }
    g->freeall();
  }
}

}  // namespace
