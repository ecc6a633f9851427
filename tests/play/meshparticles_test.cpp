/*
 * Checks the life, movement and look of a single shrapnel particle. Create sets its values,
 * createent gives it an entity, Update returns 1 when it has faded out or left the arena, and Free
 * releases the entity. Tests that need no look skip createent, as Update also works without an
 * entity.
 */
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "play/shrapnel.h"
#include "shell/globals.h"

namespace {

class MeshParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedRandom(9);
    // The template is a global shared with other tests in the process, so it is kept here and put
    // back in TearDown.
    saved_ = rescuableMesh;
    rescuableMesh = CreateSphere(4);
    HideEntity(rescuableMesh);
  }
  void TearDown() override {
    FreeEntity(rescuableMesh);
    rescuableMesh = saved_;
  }
  // A particle at the arena centre that stays inside for its whole life.
  static std::shared_ptr<shrapnel> still(float alpha, float speedmod) {
    // Create picks a random speed, so it is overwritten with 0 to hold the particle in place.
    auto p = shrapnel::Create(400, 300, 0, 255, 0, 0, 4, 0.1f, 1);
    p->Alpha = alpha;
    p->speed = 0;
    p->speedmod = speedmod;
    return p;
  }
  static int lifetime(shrapnel& p) {
    for (int n = 1; n < 1000; ++n)
      if (p.Update() == 1) return n;
    return -1;
  }
  TMesh saved_;
};

// Alpha falls by 0.05 per update whatever speedmod is. From 1 that makes 20 updates; from 3 and
// 1.5 the repeated float subtraction leaves a tiny rest, so one more is needed than the 60 and 30
// that division gives.
TEST_F(MeshParticleTest, LifetimesByAlpha) {
  struct Case {
    float alpha, speedmod;
    int life;
  } cases[] = {{1, 0, 20}, {3, 0.2f, 61}, {1.5f, 0.2f, 31}, {3, 0.1f, 61}};
  for (const Case& c : cases) {
    auto p = still(c.alpha, c.speedmod);
    p->createent();
    EXPECT_EQ(lifetime(*p), c.life) << c.alpha;
    p->Free();
  }
}

// The edge itself is inside: 799 + 1 = 800 stays and the next step leaves. At angle 270 the second
// particle goes from 0.5 to -0.5 at once.
TEST_F(MeshParticleTest, LeavesOnTheFirstUpdateOutsideTheArena) {
  auto p = still(3, 0);
  p->x = 799;
  p->speed = 1;
  EXPECT_EQ(p->Update(), 0);  // exactly on the edge
  EXPECT_EQ(p->x, 800);
  EXPECT_EQ(p->Update(), 1);
  auto q = still(3, 0);
  q->y = 0.5f;
  q->Angle = 270;
  q->speed = 1;
  EXPECT_EQ(q->Update(), 1);
}

TEST_F(MeshParticleTest, CreateDrawsSpeedAfterNew) {
  seedRandom(4);
  auto p = shrapnel::Create(10, 20, 45, 1, 2, 3, 1.8f, 0.1f, 1);
  seedRandom(4);
  // This draw is thrown away, but it has to be made: Create consumes it before the rotation and
  // the speed.
  randomInt(3, 5);
  const int rot = randomInt(0, 359);
  const float speed = randomFloat(-1.9f, 0.1f);
  EXPECT_EQ(p->rot, rot);
  EXPECT_EQ(p->speed, speed);
  EXPECT_EQ(p->getEntity(), 0);
}

// A plain particle keeps the size from createent, 10 * 4 = 40. With speedmod 0.2 it is resized on
// update from the shrunken scale, 4 - 0.05 = 3.95, and drawn at another depth and blend.
TEST_F(MeshParticleTest, EntityLookAndDepthByMode) {
  auto p = still(3, 0);
  p->createent();
  ASSERT_EQ(p->getEntity(), 1);
  const EntityData* d = entityData(p->entity);
  EXPECT_EQ(d->sx, 40);
  EXPECT_EQ(d->r, 255);
  EXPECT_EQ(d->g, 0);
  EXPECT_EQ(d->fx, 1);
  p->Update();
  EXPECT_EQ(d->pz, 1);
  EXPECT_EQ(d->px, 400);
  EXPECT_EQ(d->py, -300);
  EXPECT_EQ(d->sx, 40);  // plain: the size of createent stays
  EXPECT_FLOAT_EQ(d->alpha, 2.95f);

  auto g = still(3, 0.2f);
  g->createent();
  g->Update();
  const EntityData* gd = entityData(g->entity);
  EXPECT_EQ(gd->pz, 8);
  EXPECT_EQ(gd->blend, 3);
  EXPECT_FLOAT_EQ(gd->sx, 5 * 3.95f);
  EXPECT_FLOAT_EQ(gd->sy, 15 * 3.95f);
  EXPECT_FLOAT_EQ(gd->pitch, static_cast<float>(g->rot));
  p->Free();
  g->Free();
  EXPECT_FALSE(p->entity);
}

// Scale loses 0.05 per update, so 20 updates take it from 0.5 to -0.5. It is not clamped at zero
// and does not end the particle; alpha does that.
TEST_F(MeshParticleTest, ShrinkingPassesThroughZeroAndKeepsGoing) {
  auto p = still(3, 0.2f);
  p->scale = 0.5f;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(p->Update(), 0);
  EXPECT_LT(p->scale, 0);
  EXPECT_NEAR(p->scale, -0.5f, 1e-4);
}

// Without an entity the particle still updates normally.
TEST_F(MeshParticleTest, UnknownModelMakesNoEntity) {
  auto p = shrapnel::Create(400, 300, 0, 1, 1, 1, 1, 1, 7);
  p->createent();
  EXPECT_EQ(p->getEntity(), 0);
  EXPECT_EQ(p->Update(), 0);
}

}  // namespace
