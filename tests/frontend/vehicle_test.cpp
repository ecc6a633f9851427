/*
 * Checks how a flow-field vehicle is created, steered by Perlin noise, moved, wrapped and drawn,
 * and how the pointer shifts the field's origin. The code under test works on globals, so the
 * fixture swaps in its own noise, grid, image and scales before each test and puts the old ones
 * back afterwards. Vehicle tests set the fields directly and call one stage or a whole step; field
 * tests script the pointer first, then call updateFlowField and read the recorded draws.
 */
#include "frontend/vehicle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/perlin.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "shell/globals.h"

namespace {

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_.noise = perlinNoise;
    saved_.grid = vehicleGrid;
    saved_.blob = blobImage;
    saved_.xs = xScale;
    saved_.ys = yScale;
    xScale = 1.25f;
    yScale = 1.5f;
    flowFieldOriginX = 0;
    flowFieldOriginY = 0;
    seedRandom(21);
    // A new object, not a second Init on the saved one: flattenNoise overwrites gradients in place
    // and must not touch the noise that TearDown restores.
    perlinNoise = std::make_shared<TPerlin>();
    perlinNoise->Init(10, 10, 10);
    blobImage = loadImage(createPixmap(8, 8));
    vehicleGrid.clear();
    scriptedInput::reset();
    clearRecordedDraws();
  }
  void TearDown() override {
    perlinNoise = saved_.noise;
    vehicleGrid = saved_.grid;
    blobImage = saved_.blob;
    xScale = saved_.xs;
    yScale = saved_.ys;
    flowFieldOriginX = 0;
    flowFieldOriginY = 0;
    scriptedInput::reset();
  }
  // A field whose gradients are all zero reads 0.5 everywhere.
  static void flattenNoise() {
    for (auto& g : perlinNoise->g2) g = {0, 0};
  }
  // The position is scripted before the frame is presented, so call this ahead of updateFlowField.
  static void pointerAt(int x, int y) {
    scriptedInput::setMouse(x, y);
    presentFrame(-1);
  }
  struct {
    std::shared_ptr<TPerlin> noise;
    std::vector<std::vector<std::shared_ptr<Vehicle>>> grid;
    Image blob;
    float xs, ys;
  } saved_;
};

TEST_F(VehicleTest, CreatePlacesOnItsCell) {
  auto v = Vehicle::Create(3, 40);
  // Cells are 6 units apart: 3 * 6 = 18 and 40 * 6 = 240.
  EXPECT_EQ(v->x, 18);
  EXPECT_EQ(v->y, 240);
  EXPECT_GE(v->speed, 2);
  EXPECT_LT(v->speed, 5);
  EXPECT_EQ(v->Angle, 0);
  EXPECT_EQ(v->xv, 0);
  EXPECT_EQ(v->yv, 0);
}

TEST_F(VehicleTest, OneStepTurnsAndMoves) {
  flattenNoise();
  Vehicle v;
  v.x = 100;
  v.y = 50;
  v.speed = 4;
  v.exist();
  // (0 - 0.5 * 720) * 0.4
  EXPECT_FLOAT_EQ(v.Angle, -144);
  EXPECT_FLOAT_EQ(v.theta, 144);
  EXPECT_NEAR(v.xv, 4 * std::cos(144 * M_PI / 180), 1e-5);
  EXPECT_NEAR(v.yv, 4 * std::sin(144 * M_PI / 180), 1e-5);
  // Velocity is subtracted from the position, not added.
  EXPECT_NEAR(v.x, 100 - v.xv, 1e-4);
  EXPECT_NEAR(v.y, 50 - v.yv, 1e-4);
}

TEST_F(VehicleTest, SteeringSettlesOnTheFieldValue) {
  Vehicle v;
  v.x = 37;
  v.y = 81;
  const double n = perlinNoise->Noise2(v.x * 0.005, v.y * 0.005);
  // Repeating A = (A - 720n) * 0.4 converges where 0.6A = -288n, so A = -480n. The start error
  // shrinks by 0.4 each pass, and n stays valid only because findVelocity leaves x and y alone.
  for (int i = 0; i < 60; ++i) v.findVelocity();
  EXPECT_NEAR(v.Angle, -480 * n, 1e-3);
}

TEST_F(VehicleTest, MoveWrapsInsideTheBox) {
  struct Case {
    float from, to;
  };
  // The box is 300 wide with both edges inside: 251 - 300 = -49 and -51 + 300 = 249, while 250 and
  // -50 stay put.
  for (Case c : {Case{251, -49}, Case{-51, 249}, Case{250, 250}, Case{-50, -50}, Case{100, 100}}) {
    Vehicle v;
    v.x = c.from;
    v.y = c.from;
    v.move();
    EXPECT_EQ(v.x, c.to) << c.from;
    EXPECT_EQ(v.y, c.to) << c.from;
  }
}

TEST_F(VehicleTest, NonFiniteVehicleStartsAgainInTheBox) {
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    for (int field = 0; field < 4; ++field) {
      Vehicle v;
      float* target[] = {&v.x, &v.y, &v.Angle, &v.speed};
      *target[field] = bad;
      // The checks are made after two steps, so recovery need not be complete after the first.
      v.exist();
      v.exist();
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.Angle)) << field;
      EXPECT_GE(v.x, -50);
      EXPECT_LE(v.x, 250);
      EXPECT_GE(v.y, -50);
      EXPECT_LE(v.y, 250);
      EXPECT_GE(v.speed, 2);
    }
  }
}

TEST_F(VehicleTest, RenderDrawsTheBlobScaledByItsVelocity) {
  Vehicle v;
  v.x = 10;
  v.y = 20;
  v.xv = 3;
  v.yv = -2;
  v.Angle = 33;
  v.render();
  ASSERT_EQ(recordedDraws().size(), 1u);
  const DrawRecord& r = recordedDraws().back();
  EXPECT_EQ(r.kind, DrawKind::Image);
  EXPECT_FLOAT_EQ(r.x, 4 * 10 * 1.25f);
  EXPECT_FLOAT_EQ(r.y, 3 * 20 * 1.5f);
  // Both scales come from yv, so xv = 3 has no part: -2 * 1.25 = -2.5 and -2 * 1.5 = -3.
  EXPECT_FLOAT_EQ(r.scaleX, -2 * 1.25f);
  EXPECT_FLOAT_EQ(r.scaleY, -2 * 1.5f);
  EXPECT_FLOAT_EQ(r.rotation, 33);
  EXPECT_FLOAT_EQ(r.alpha, 0.01f);
  EXPECT_EQ(r.blend, kBlendAdditive);
  EXPECT_EQ(r.r + r.g + r.b, 3 * 255);
  v.yv = 0;
  v.render();
  EXPECT_EQ(recordedDraws().back().scaleX, 0);
  EXPECT_EQ(recordedDraws().back().scaleY, 0);
}

TEST_F(VehicleTest, OriginDriftsAfterThePointer) {
  struct Case {
    int mx, my;
    float dx, dy;
  };
  // The centre of a 1000 by 900 display, its top-left corner and its bottom-right one.
  for (Case c : {Case{500, 450, 0, 0}, Case{0, 0, 400.0f / 60 * 1.25f, 300.0f / 60 * 1.5f},
                 Case{1000, 900, -400.0f / 60 * 1.25f, -300.0f / 60 * 1.5f}}) {
    // Each case measures one step from zero.
    flowFieldOriginX = 0;
    flowFieldOriginY = 0;
    pointerAt(c.mx, c.my);
    updateFlowField();
    EXPECT_NEAR(flowFieldOriginX, c.dx, 1e-5) << c.mx;
    EXPECT_NEAR(flowFieldOriginY, c.dy, 1e-5) << c.my;
  }
}

TEST_F(VehicleTest, FieldStepVisitsRowsThenColumns) {
  pointerAt(500, 450);
  flowFieldColumns = 3;
  flowFieldRows = 2;
  vehicleGrid.assign(2, std::vector<std::shared_ptr<Vehicle>>(3));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) vehicleGrid[i][j] = Vehicle::Create(j, i);
  updateFlowField();
  ASSERT_EQ(recordedDraws().size(), 6u);
  for (int k = 0; k < 6; ++k) {
    // Row by row: k = 4 is row 1, column 1.
    const Vehicle& v = *vehicleGrid[k / 3][k % 3];
    EXPECT_FLOAT_EQ(recordedDraws()[k].x, 4 * v.x * xScale) << k;
    EXPECT_FLOAT_EQ(recordedDraws()[k].y, 3 * v.y * yScale) << k;
  }
  // The fixture does not save these two, so they are set back here.
  flowFieldColumns = 41;
  flowFieldRows = 41;
}

}  // namespace
