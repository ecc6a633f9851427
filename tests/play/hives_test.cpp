// Shuriken generators, grunt generators and evil launchers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy_testutil.h"
#include "play/evillauncher.h"
#include "play/evilrescuable.h"
#include "play/generator.h"
#include "play/generator2.h"
#include "play/grunt.h"
#include "play/shuriken.h"

namespace {

// Drives enemies that release other enemies into the shared list and ask to go, by returning 1,
// once their quota is used up.
class HiveTest : public enemytest::KindTest {
 protected:
  // Runs the hive until it asks to go, clearing what it released each frame. Returns the frames
  // run and fills the attacktimer values of the releases.
  int runToQuota(enemybase& e, std::vector<int>& releases, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      // A release shows as growth of the list within one step. Clearing the list afterwards keeps
      // it below the 200 enemies at which hives stop releasing, so a long run is never held back.
      const std::size_t before = enemies.size();
      const int r = step(e);
      if (enemies.size() > before) releases.push_back(e.attacktimer);
      enemies.clear();
      if (r == 1) return frame;
    }
    return -1;
  }
};

// The last argument is the interval. The first release comes at attacktimer 100 and the other 499
// follow 10 frames apart, so the hive goes on frame 100 + 499 * 10 = 5090.
TEST_F(HiveTest, ShurikenGeneratorReleasesFiveHundredThenGoes) {
  auto g = generator::Create(400, 100, "", 0, 0, 10);
  std::vector<int> releases;
  const int frames = runToQuota(*g, releases, 6000);
  ASSERT_EQ(releases.size(), 500u);
  EXPECT_EQ(releases.front(), 100);
  EXPECT_EQ(frames, 100 + 4990);
  EXPECT_EQ(g->done, 1);
  EXPECT_EQ(g->count, 0);
}

TEST_F(HiveTest, ReleasedShurikenAndGrunt) {
  auto g = generator::Create(300, 200, "", 0, 0, 10);
  primeToFire(*g);
  // The next step brings the timer to 100, a multiple of the interval 10, and so causes exactly
  // one release.
  g->attacktimer = 99;
  step(*g);
  ASSERT_EQ(enemies.size(), 1u);
  auto s = std::dynamic_pointer_cast<shuriken>(enemies.first());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->x, 300);
  EXPECT_EQ(s->speed, 5);
  EXPECT_EQ(s->time, 60);

  enemies.clear();
  auto h = generator2::Create(300, 200, "", 0, 0, 5);
  for (int i = 0; i < 200; ++i) step(*h, 2.5f);
  ASSERT_FALSE(enemies.empty());
  // Released grunts appear scattered, up to 20 units from the generator on either axis, and take
  // the shot speed passed to step as their own.
  for (const auto& e : enemies.toVector()) {
    auto gr = std::dynamic_pointer_cast<grunt>(e);
    ASSERT_TRUE(gr);
    EXPECT_EQ(gr->m, 1);
    EXPECT_EQ(gr->speed, 2.5f);  // the wave's enemy shot speed
    EXPECT_LE(std::fabs(gr->x - h->x), 20);
    EXPECT_LE(std::fabs(gr->y - h->y), 20);
  }
}

// With interval 5 the first release falls on 95, and 499 more take 499 * 5 = 2495 frames. The
// timer runs in step with the frames here, which is why the two can be subtracted.
TEST_F(HiveTest, GruntGeneratorEveryFifthFrameForTwentyFiveHundred) {
  auto g = generator2::Create(400, 100, "", 0, 0, 5);
  std::vector<int> releases;
  const int frames = runToQuota(*g, releases, 4000);
  ASSERT_EQ(releases.size(), 500u);
  EXPECT_EQ(releases[0], 95);
  EXPECT_EQ(releases[1], 100);
  EXPECT_EQ(frames - releases.front(), 2495);
}

// 200 enemies block a release and 199 allow it. A blocked release neither uses up the quota nor is
// made up later: after the miss at 100, the hive waits for the next multiple of 10, at 110.
TEST_F(HiveTest, NoReleaseWhileTheListIsFull) {
  for (int i = 0; i < 199; ++i) enemies.addLast(playtest::dummyEnemy::Create(0, 0));
  auto g = generator::Create(400, 100, "", 0, 0, 10);
  auto filler = playtest::dummyEnemy::Create(0, 0);
  enemies.addLast(filler);  // 200
  primeToFire(*g);
  g->attacktimer = 99;
  step(*g);
  EXPECT_EQ(g->count, 500);
  EXPECT_EQ(enemies.size(), 200u);
  enemies.remove(filler);
  run(*g, 9);  // attacktimer 101..109: no multiple of 10
  EXPECT_EQ(g->count, 500);
  step(*g);  // 110
  EXPECT_EQ(g->count, 499);
  EXPECT_EQ(enemies.size(), 200u);

  // The release above filled the list to 200 again, so the grunt generator is held back in the
  // same way.
  auto h = generator2::Create(400, 100, "", 0, 0, 10);
  primeToFire(*h);
  step(*h);
  EXPECT_EQ(h->count, 500);
}

// A ring is 8 pieces, 45 degrees apart. Of the updates 61 to 66, two fall on a multiple of 3,
// giving 16 pieces.
TEST_F(HiveTest, RingEveryThirdFrameAfterSixty) {
  auto g = generator::Create(400, 100, "", 0, 0, 0);
  run(*g, 60);
  EXPECT_TRUE(shrap.empty());
  run(*g, 6);  // 61..66: 63 and 66
  EXPECT_EQ(shrap.size(), 16u);
  EXPECT_EQ(shrap.first()->mesh, 0);
  EXPECT_EQ(shrap.toVector()[1]->Angle, 45);
  EXPECT_EQ(g->collrect.w, 60);
  EXPECT_EQ(g->canNudge, 0);
  EXPECT_EXPLOSION_SIZE(*g, 35.0f);
}

TEST_F(HiveTest, EvilLauncherLaunchesTwentyFiveOnItsPhase) {
  currentEvilRescuableSpeed = 2.5f;
  auto l = evillauncher::Create(400, 100, "", 0, 0, 100);
  // Replaces the random starting phase. From -40 the timer needs 140 frames to reach 100, and then
  // launches every 100 frames. The last of the 25 comes at 140 + 24 * 100 = 2540, within the
  // loop's 3000.
  l->attacktimer = -40;
  std::vector<int> frames;
  for (int frame = 1; frame <= 3000; ++frame) {
    const std::size_t before = enemies.size();
    const int r = step(*l);
    if (enemies.size() > before) {
      frames.push_back(frame);
      auto pod = std::dynamic_pointer_cast<evilrescuable>(enemies.last());
      ASSERT_TRUE(pod);
      EXPECT_EQ(pod->speed, 2.5f);
    }
    if (r == 1) break;
  }
  ASSERT_EQ(frames.size(), 25u);
  EXPECT_EQ(frames[0], 140);
  EXPECT_EQ(frames[1], 240);
  EXPECT_EQ(l->shot, 25);
  // Once the quota is spent, a further update still returns 1.
  EXPECT_EQ(step(*l), 1);
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    auto e = evillauncher::Create(0, 0, "", 0, 0, 60);
    EXPECT_EQ(e->energy, 2.0f * d + 1);
    // The starting timer is random between minus the interval and 0, so launchers made alike can
    // launch on different frames.
    EXPECT_GE(e->attacktimer, -60);
    EXPECT_LE(e->attacktimer, 0);
  }
}

}  // namespace
