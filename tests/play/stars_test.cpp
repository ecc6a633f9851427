/*
 * Checks two star fields: star2, whose stars are entities projected from a depth onto the screen,
 * and the warp stars, which live in parallel global arrays and are drawn in 2D as they fly out
 * from the centre. The star2 tests set a position by hand, run one Update and compare the
 * projected point with the entity. The warp tests run on the null display and read back its
 * recorded draws. Each fixture replaces a shared global image or mesh and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "play/star2.h"
#include "play/warpstars.h"
#include "shell/globals.h"

namespace {

class StarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedRandom(17);
    saved_ = particleMesh;
    particleMesh = CreateSphere(4);
    HideEntity(particleMesh);
  }
  void TearDown() override {
    FreeEntity(particleMesh);
    particleMesh = saved_;
  }
  TMesh saved_;
};

TEST_F(StarTest, CreateDrawsDepthThenXThenY) {
  seedRandom(2);
  star2 s;
  s.Create();
  // Replaying the seed shows the order of the draws as well as their ranges. Swapping any two in
  // Create would change the values.
  seedRandom(2);
  const int z = randomInt(-400, 1000);
  const int x = randomInt(-1000, 1000);
  const int y = randomInt(-1000, 1000);
  EXPECT_EQ(s.z, z);
  EXPECT_EQ(s.x, x);
  EXPECT_EQ(s.y, y);
  const EntityData* d = entityData(s.entity);
  ASSERT_NE(d, nullptr);
  // Screen y runs down and entity y runs up, hence the sign.
  EXPECT_EQ(d->py, -s.y);
  EXPECT_EQ(d->fx, 1);
  EXPECT_TRUE(entityVisible(s.entity));
  FreeEntity(s.entity);
}

// Update first steps z from 2 to 1, so x becomes 100 * 256 / 1 + 400 = 26000, far off the screen.
// The entity keeps that point for this frame although its depth and size already belong to the new
// star.
TEST_F(StarTest, OffScreenStarIsShownOnceMoreAtItsOldPoint) {
  star2 s;
  s.Create();
  s.z = 2;
  s.x = 100;
  s.y = 0;
  s.Update(400, 300);
  EXPECT_FLOAT_EQ(s.sx, 25600 + 400);
  EXPECT_FLOAT_EQ(s.sy, 300);
  const EntityData* d = entityData(s.entity);
  EXPECT_FLOAT_EQ(d->px, 26000);
  EXPECT_FLOAT_EQ(d->py, -300);
  // Re-set: the new depth and its size.
  EXPECT_NE(s.z, 1);
  EXPECT_FLOAT_EQ(d->pz, s.z);
  EXPECT_FLOAT_EQ(d->sx, (1000 - s.z) / 300);
  FreeEntity(s.entity);
}

TEST_F(StarTest, ProjectionFollowsTheCameraTarget) {
  star2 s;
  s.Create();
  s.z = 257;
  s.x = 100;
  s.y = -50;
  s.Update(410, 280);  // z 256: sx 500, sy 300 - 50 * 256 / 260
  const EntityData* d = entityData(s.entity);
  EXPECT_FLOAT_EQ(s.sx, 500);
  EXPECT_FLOAT_EQ(s.sy, -50.0f * 256 / 260 + 300);
  // The camera target shifts the entity by its distance from (400, 300): here px is 500 + 10 =
  // 510. The vertical projection divides by z + 4, hence the 260.
  EXPECT_FLOAT_EQ(d->px, 500 - (400 - 410));
  EXPECT_FLOAT_EQ(d->py, -s.sy + (300 - 280));
  EXPECT_EQ(s.z, 256);
  FreeEntity(s.entity);
}

TEST_F(StarTest, DepthZeroIsPlacedAfresh) {
  // The step takes z from 1 to 0. A plain division would give NaN for x 0 and infinity for x 50,
  // so both are tried.
  for (float x : {0.0f, 50.0f}) {
    star2 s;
    s.Create();
    s.z = 1;
    s.x = x;
    s.y = 10;
    s.Update(400, 300);
    EXPECT_TRUE(std::isfinite(s.sx));
    EXPECT_TRUE(std::isfinite(s.sy));
    const EntityData* d = entityData(s.entity);
    EXPECT_TRUE(std::isfinite(d->px));
    EXPECT_TRUE(std::isfinite(d->py));
    EXPECT_NE(s.z, 0);
    FreeEntity(s.entity);
  }
}

TEST_F(StarTest, FarStarHasNoSize) {
  star2 s;
  s.Create();
  // After the step z is 1000, and (1000 - 1000) / 300 is 0.
  s.z = 1001;
  s.x = 0;
  s.y = 0;
  s.Update(400, 300);
  EXPECT_EQ(entityData(s.entity)->sx, 0);
  FreeEntity(s.entity);
}

class WarpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedRandom(19);
    setNullDisplay(true);
    Graphics3D(800, 600, 32, 2, 60);
    screenwidth = 800;
    screenheight = 600;
    xScale = 1;
    yScale = 1;
    savedBlob_ = blobImage;
    blobImage = loadImage(createPixmap(8, 8));
  }
  void TearDown() override {
    blobImage = savedBlob_;
    endGraphics();
    xScale = 0;
    yScale = 0;
  }
  static int active() {
    int n = 0;
    // The flags are 0 or 1, so their sum is the number of live stars.
    for (int a : warpStarActive) n += a;
    return n;
  }
  Image savedBlob_;
};

TEST_F(WarpTest, StartRevivesEveryStarBehindTheCentre) {
  // A stale value, so that the check for 0 proves the clock is restarted.
  warpFrame = 99;
  startWarpStars();
  EXPECT_EQ(warpFrame, 0);
  EXPECT_EQ(active(), kWarpStarCount);
  for (int i = 0; i < kWarpStarCount; ++i) {
    ASSERT_LE(warpStarDistance[i], 0);
    ASSERT_GE(warpStarDistance[i], -800);
    ASSERT_GE(warpStarSpeed[i], 2);
    ASSERT_LT(warpStarSpeed[i], 8);
  }
}

TEST_F(WarpTest, StarsRenewForSixtyFourFramesThenGoOut) {
  startWarpStars();
  for (int f = 1; f <= 64; ++f) updateWarpStars();
  EXPECT_EQ(warpFrame, 64);
  EXPECT_EQ(active(), kWarpStarCount);
  int frames = 64;
  while (active() > 0 && frames < 400) {
    updateWarpStars();
    ++frames;
  }
  EXPECT_EQ(active(), 0);
  // A star moves 20 a frame at this width. One renewed at -800 on frame 64 needs 1600 / 20 = 80
  // frames to reach 800 and one more to pass it.
  EXPECT_LE(frames, 64 + 81);
  // Between bursts only the clock moves.
  clearRecordedDraws();
  updateWarpStars();
  EXPECT_EQ(warpFrame, frames + 1);
  EXPECT_TRUE(recordedDraws().empty());
}

TEST_F(WarpTest, OnlyStarsOutOfTheCentreAreDrawn) {
  startWarpStars();
  // The other stars are put out so that the record holds draws from these two alone.
  warpStarActive.fill(0);
  warpStarActive[0] = 1;
  warpStarDistance[0] = -20;  // exactly 0 after the step
  warpStarActive[1] = 1;
  warpStarDistance[1] = -19.5f;
  warpStarAngle[1] = 0;
  warpStarRed[1] = 10;
  clearRecordedDraws();
  updateWarpStars();
  ASSERT_EQ(recordedDraws().size(), 1u);
  const DrawRecord& d = recordedDraws()[0];
  EXPECT_FLOAT_EQ(d.x, 400.5f);
  EXPECT_FLOAT_EQ(d.y, 300);
  EXPECT_EQ(d.r, 10);
  EXPECT_EQ(d.blend, kBlendAdditive);
  EXPECT_FLOAT_EQ(d.alpha, 0.5f);
  EXPECT_FLOAT_EQ(d.scaleX, 0.5f + 0.5f / 300);
  EXPECT_FLOAT_EQ(d.scaleY, 2.5f + 0.5f / 300);
  EXPECT_FLOAT_EQ(d.rotation, -90);
  // The 2D state is plain again afterwards.
  EXPECT_EQ(getBlendMode(), kBlendAlpha);
}

TEST_F(WarpTest, WideDisplaysMoveFasterAndFurther) {
  endGraphics();
  Graphics3D(1024, 768, 32, 2, 60);
  screenwidth = 1024;
  screenheight = 768;
  xScale = 1024.0f / 800;
  startWarpStars();
  warpStarActive.fill(0);
  warpStarActive[0] = 1;
  // The step grows with xScale: 20 * 1.28 = 25.6, so 990 becomes 1015.6, still inside 1024. The
  // next step would reach 1041.2, which is past the edge.
  warpStarDistance[0] = 990;
  updateWarpStars();
  EXPECT_NEAR(warpStarDistance[0], 1015.6f, 1e-3);
  updateWarpStars();
  EXPECT_LE(warpStarDistance[0], 0);  // renewed: it passed 1024 inside the first 64 frames
}

}  // namespace
