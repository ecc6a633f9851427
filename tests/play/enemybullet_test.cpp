/*
 * Flies enemy shots through the one-enemy arena and checks how far each look travels, when a shot
 * ends, what it can hit and which mesh it shows. The shots go through the same step as other
 * enemies, so the owner's bounds and push-apart calls run on them too. The last test covers the
 * fading electric shot, which ends by time instead of by leaving.
 */
#include "play/enemybullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemy_testutil.h"
#include "play/enemybullet2.h"

namespace {

using EnemyBulletTest = enemytest::KindTest;

TEST_F(EnemyBulletTest, FirstFrameAlreadyFlies) {
  // The first frame adds a jump to the speed: 20 + 3 = 23 for most looks, 40 + 3 = 43 for the
  // ring. Looks match by exact case, so "Ring" gets m 0 and the plain jump.
  struct Case {
    const char* look;
    int m;
    float distance;
  } cases[] = {{"rocket", 1, 23}, {"ring", 2, 43}, {"", 0, 23}, {"ball", 3, 23}, {"Ring", 0, 23}};
  for (const Case& c : cases) {
    auto b = enemybullet::Create(100, 100, c.look, 3, 90, 0);
    EXPECT_EQ(b->m, c.m) << c.look;
    EXPECT_EQ(step(*b), 0);
    EXPECT_NEAR(b->y - 100, c.distance, 1e-4f) << c.look;
    EXPECT_NEAR(b->x, 100, 1e-4f);
    // 4 by 4 around the shot, whatever the mesh's size.
    EXPECT_NEAR(b->collrect.x, b->x - 2, 1e-4f);
    EXPECT_EQ(b->collrect.w, 4);
    EXPECT_EQ(b->collrect.h, 4);
  }
}

TEST_F(EnemyBulletTest, LeavingTheArenaEndsIt) {
  auto ring = enemybullet::Create(780, 300, "ring", 1, 0, 0);
  // 780 + 40 + 1 = 821 is outside the arena, so the first Update already reports the end.
  EXPECT_EQ(step(*ring), 1);
  EXPECT_NEAR(ring->x, 821, 1e-4f);
  // keepinbounds never holds it in.
  auto rocket = enemybullet::Create(795, 300, "rocket", 3, 0, 0);
  EXPECT_EQ(step(*rocket), 1);
  EXPECT_GT(rocket->x, 800);
}

TEST_F(EnemyBulletTest, PlayerShotsPassAndNothingDrops) {
  auto b = enemybullet::Create(100, 100, "rocket", 3, 0, 0);
  step(*b);
  // The shot is tested against its own rectangle, a sure overlap, and still reports no hit; the
  // player check with the same rectangle does report one.
  EXPECT_EQ(b->checkcollisions(b->collrect), 0);
  EXPECT_EQ(b->damage(4, shrap), 0);
  EXPECT_EQ(b->checkplayercollisions(b->collrect), 1);
  for (int i = 0; i < 200; ++i) b->getbonus(bonuses);
  EXPECT_TRUE(bonuses.empty());
  EXPECT_EQ(b->isbullet, 1);
  EXPECT_EQ(b->canNudge, 0);
  EXPECT_EQ(b->value, 0);
  EXPECT_EXPLOSION_SIZE(*b, 7.0f);
}

TEST_F(EnemyBulletTest, LooksAndTheirMeshes) {
  auto rocket = enemybullet::Create(100, 100, "rocket", 3, 30, 0);
  // The mesh is made on first sight by step, not by Create.
  EXPECT_EQ(rocket->getEntity(), 0);
  step(*rocket);
  ASSERT_EQ(rocket->getEntity(), 1);
  EXPECT_NEAR(EntityRoll(rocket->entity), -30, 1e-3f);
  EXPECT_NEAR(EntityX(rocket->entity), rocket->x, 1e-3f);
  // Arena y grows downward and world y upward, so y changes sign on its way to the mesh, and so
  // does the heading in the roll above.
  EXPECT_NEAR(EntityY(rocket->entity), -rocket->y, 1e-3f);

  auto ring = enemybullet::Create(100, 100, "ring", 3, 0, 0);
  step(*ring);
  step(*ring);
  EXPECT_NEAR(EntityPitch(ring->entity), 12, 1e-3f);  // tumbles 6 degrees a frame

  // Meshless looks count as having their entity; "ballv" speeds up.
  auto ballv = enemybullet::Create(100, 100, "ballv", 1, 0, 0);
  EXPECT_EQ(ballv->getEntity(), 1);
  step(*ballv);
  step(*ballv);
  EXPECT_NEAR(ballv->speed, 1.1f, 1e-5f);
  // The first frame moves 20 + 1 and the second 1.05, so the shot moves before it gains its 0.05
  // of speed.
  EXPECT_NEAR(ballv->x - 100, 20 + 1 + 1.05f, 1e-4f);

  const int live = liveEntityCount();
  rocket->Free();
  ring->Free();
  EXPECT_EQ(liveEntityCount(), live - 2);
}

TEST_F(EnemyBulletTest, EveryShotRestartsTheShotSound) {
  ::sound = 1;
  Channel before = bshotChannel;
  enemybullet::Create(0, 0, "rocket", 1, 0, 0);
  EXPECT_NE(bshotChannel, before);
  before = bshotChannel;
  enemybullet::Create(0, 0, "ring", 1, 0, 0);
  EXPECT_NE(bshotChannel, before);
}

TEST_F(EnemyBulletTest, ElectricShotFadesAndStopsHurting) {
  auto z = enemybullet2::Create(100, 100, "", 1, 0, 0);
  int updates = 0;
  int harmlessAfter = -1;
  while (step(*z) == 0) {
    ++updates;
    if (harmlessAfter < 0 && z->checkplayercollisions(z->collrect) == 0) harmlessAfter = updates;
  }
  EXPECT_EQ(z->collrect.w, 6);
  // Alpha falls by 0.03 a frame from 1: 0.22 after 26 fades still hurts, 0.19 does not.
  EXPECT_EQ(harmlessAfter, 27);  // Alpha 0.19 after 27 fades
  // The loop does not count the step that ended the shot, hence the + 1.
  EXPECT_EQ(updates + 1, 34);    // below 0 on the 34th
  EXPECT_EQ(z->checkcollisions(z->collrect), 0);
}

}  // namespace
