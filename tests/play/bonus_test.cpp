/*
 * Steps single bonus objects through Update() and checks their bounces, life span, pickup box and
 * colours. Create() picks a random velocity, so at() overwrites it to make positions predictable,
 * while the fixed seed keeps the test of the random velocities repeatable. The floor depends on
 * the global tutorialRunning, which TearDown() clears so that a test that stops early cannot
 * affect the next.
 */
#include "play/bonus.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "shell/globals.h"

namespace {

class BonusTest : public ::testing::Test {
 protected:
  void SetUp() override { seedRandom(13); }
  void TearDown() override { tutorialRunning = 0; }
  static std::shared_ptr<bonus> at(float x, float y, float vx, float vy, int type = 1) {
    auto b = bonus::Create(x, y, type);
    b->xVel = vx;
    b->yVel = vy;
    return b;
  }
};

TEST_F(BonusTest, BouncesOffTheWallsFiveUnitsIn) {
  auto b = at(2, 300, -3, 1);
  // 2 - 3 gives -1, past the left limit, so x is set to 5 and the velocity turns round.
  b->Update();
  EXPECT_EQ(b->x, 5);
  EXPECT_EQ(b->xVel, 3);
  auto r = at(794, 3, 3, -3);
  r->Update();
  EXPECT_EQ(r->x, 795);
  EXPECT_EQ(r->xVel, -3);
  EXPECT_EQ(r->y, 5);
  EXPECT_EQ(r->yVel, 3);
}

TEST_F(BonusTest, FloorDependsOnTheTutorial) {
  auto b = at(400, 410, 1, 2);
  b->Update();
  EXPECT_EQ(b->y, 412);
  tutorialRunning = 1;
  // The normal floor let y reach 412. With the tutorial on, the next step is pulled up to 409 even
  // though the bonus already lay below that.
  b->Update();
  EXPECT_EQ(b->y, 409);
  EXPECT_EQ(b->yVel, -2);
  tutorialRunning = 0;
  auto g = at(400, 594, 1, 2);
  g->Update();
  EXPECT_EQ(g->y, 595);
  EXPECT_EQ(g->yVel, -2);
}

TEST_F(BonusTest, VelocityIsNeverZero) {
  int ones = 0;
  for (int i = 0; i < 700; ++i) {
    auto b = bonus::Create(400, 300, 1);
    ASSERT_NE(b->xVel, 0);
    ASSERT_NE(b->yVel, 0);
    ASSERT_GE(b->xVel, -3);
    ASSERT_LE(b->xVel, 3);
    ones += b->xVel == 1;
  }
  // Seven equally likely values from -3 to 3, with 0 turned into 1, give about 200 ones in 700. An
  // even choice among six values would give about 117, so 140 tells them apart.
  EXPECT_GT(ones, 140);  // 2 in 7
}

TEST_F(BonusTest, LivesFiveHundredUpdates) {
  auto b = at(400, 300, 1, 1);
  for (int i = 0; i < 499; ++i) ASSERT_EQ(b->Update(), 0);
  const float x = b->x;
  // The 500th update reports the end and leaves the position alone.
  EXPECT_EQ(b->Update(), 1);
  EXPECT_EQ(b->x, x);
}

TEST_F(BonusTest, PickupBoxTouchesAtItsEdge) {
  auto b = at(400, 300, 1, 1);
  EXPECT_EQ(b->checkCollisions(rect::Create(390, 290, 20, 20)), 0);  // empty at (0, 0)
  // Before the first Update() the box is a point at the origin, and this rectangle's corner just
  // touches it.
  EXPECT_EQ(b->checkCollisions(rect::Create(-5, -5, 5, 5)), 1);
  b->Update();  // at (401, 301): box 371..431, 271..331
  EXPECT_EQ(b->checkCollisions(rect::Create(431, 331, 10, 10)), 1);
  EXPECT_EQ(b->checkCollisions(rect::Create(431.5f, 331, 10, 10)), 0);
}

TEST_F(BonusTest, ColoursByKind) {
  // The meshes are globals, so they are saved here and put back after the small test spheres are
  // freed.
  const TMesh savedSphere = sphere16Mesh;
  const TMesh savedBonus = bonusMesh;
  sphere16Mesh = CreateSphere(4);
  bonusMesh = CreateSphere(4);
  struct Case {
    int type;
    float r, g, b;
  } cases[] = {{1, 255, 255, 0}, {2, 255, 0, 0}, {3, 50, 0, 255}, {4, 0, 255, 0}, {7, 0, 255, 0}};
  for (const Case& c : cases) {
    auto b = at(100, 100, 1, 1, c.type);
    b->createEnt();
    const EntityData* ent = entityData(b->ent);
    const EntityData* glow = entityData(b->ent2);
    const EntityData* core = entityData(b->entity);
    ASSERT_TRUE(ent && glow && core);
    EXPECT_EQ(ent->r, c.r) << c.type;
    EXPECT_EQ(ent->g, c.g) << c.type;
    EXPECT_EQ(glow->b, c.b) << c.type;
    EXPECT_EQ(core->r, 255);
    EXPECT_EQ(core->sx, 10);
    EXPECT_EQ(ent->alpha, 0.5f);
    EXPECT_EQ(glow->blend, 3);
    b->Update();
    // Pitch follows the remaining life: one of 500 updates is spent, leaving 2 * 499.
    EXPECT_EQ(ent->pitch, 2 * 499);
    EXPECT_EQ(core->px, 101);
    // Entities use a y axis that points up, hence the negated 101.
    EXPECT_EQ(glow->py, -101);
    b->Free();
    EXPECT_FALSE(b->ent);
  }
  FreeEntity(sphere16Mesh);
  FreeEntity(bonusMesh);
  sphere16Mesh = savedSphere;
  bonusMesh = savedBonus;
}

}  // namespace
