/*
 * Pins down how a quad shot flies, collides, fades and draws, with the kind given as the last
 * argument of Create. A test makes a shot, calls Update once per frame until it returns 1 for
 * gone, and reads its position, box or Alpha in between. Drawing goes into a quad batch that the
 * fixture holds open, and the recorded vertices are read back from it. The final test runs the
 * same steps over a list through updateQuadShots.
 */
#include "play/glbullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles.h"

namespace {

// Opens a fresh quad batch around each test, since drawGLrects and updateQuadShots add their quads
// to the current batch.
class QuadShotTest : public ::testing::Test {
 protected:
  void SetUp() override { quadBatchBegin(0); }
  void TearDown() override { quadBatchEnd(); }

  // Counts from 1, so the result is the number of the Update call that returned 1; -1 means the
  // shot was still alive after limit calls.
  static int updatesUntilGone(glbullet& b, int limit = 5000) {
    for (int n = 1; n <= limit; ++n)
      if (b.Update() == 1) return n;
    return -1;
  }
};

// The first update adds a 20 unit muzzle offset to the step: 400 + 20 + 3 = 423. Later updates add
// the speed alone, giving 426, and the 4 by 4 box stays centred on the shot: 426 - 2 = 424.
TEST_F(QuadShotTest, FliesFromItsFiringPoint) {
  auto b = glbullet::Create(400, 300, 3, 0, 1);
  b->Update();
  EXPECT_FLOAT_EQ(b->x, 423);
  EXPECT_FLOAT_EQ(b->y, 300);
  b->Update();
  EXPECT_FLOAT_EQ(b->x, 426);
  EXPECT_FLOAT_EQ(b->collrect.x, 424);
  EXPECT_FLOAT_EQ(b->collrect.y, 298);
  EXPECT_FLOAT_EQ(b->collrect.w, 4);
  EXPECT_FLOAT_EQ(b->collrect.h, 4);
}

// The arena's borders count as inside. With the first update covering 20 + 3 units, a start at 777
// lands on 800 and stays, while 777.5 lands on 800.5 and goes. Angle 270 points to smaller y, so
// 23 ends at 0 and 22.5 at -0.5.
TEST_F(QuadShotTest, ArenaEdgeKeepsTheShot) {
  struct Case {
    float x, y, angle;
    int gone;
  } cases[] = {
      {777, 300, 0, 0},      // exactly 800
      {777.5f, 300, 0, 1},   // 800.5
      {400, 23, 270, 0},     // exactly 0
      {400, 22.5f, 270, 1},  // -0.5
      {400, 577, 90, 0},     // exactly 600
  };
  for (const Case& c : cases) {
    auto b = glbullet::Create(c.x, c.y, 3, c.angle, 1);
    EXPECT_EQ(b->Update(), c.gone) << c.x << "," << c.y;
  }
}

// Alpha drops by 0.03 per update: 0.31 after 23 updates still hits, 0.28 after 24 no longer does,
// though the shot stays visible. It goes on update 34, where 1 - 34 * 0.03 first falls below zero.
// At speed 0 the shot rests at x 420, inside the ship's box.
TEST_F(QuadShotTest, SparkShotFadesThenGoes) {
  auto b = glbullet::Create(400, 300, 0, 0, 2);
  const rect ship = rect::Create(410, 290, 20, 20);
  for (int i = 1; i <= 23; ++i) b->Update();
  EXPECT_EQ(b->checkplayercollisions(ship), 1);
  b->Update();
  EXPECT_NEAR(b->Alpha, 0.28f, 1e-5);
  EXPECT_EQ(b->checkplayercollisions(ship), 0);
  int n = 24;
  while (b->Update() == 0) ++n;
  // n counts the updates that returned 0, so the one that ended the loop is n + 1.
  EXPECT_EQ(n + 1, 34);
}

// The speed grows by 0.05 after each move. The first update therefore still uses the given speed,
// 100 + 20 + 2 = 122, and the following steps are 2.05, 2.1 and 2.15.
TEST_F(QuadShotTest, KindFourAccelerates) {
  auto b = glbullet::Create(400, 100, 2, 90, 4);
  float last = 120;
  b->Update();
  EXPECT_FLOAT_EQ(b->y, 122);
  const float steps[] = {2.05f, 2.1f, 2.15f};
  last = b->y;
  for (float step : steps) {
    b->Update();
    EXPECT_NEAR(b->y - last, step, 1e-4);
    last = b->y;
  }
}

// The box is valid before any Update and sits on the firing point, without the 20 unit offset.
// Touching edges count as a hit: the box spans 398 to 402, so a ship starting at 402 is hit, one
// starting at 402.5 is not, and one ending at 380 + 17.5 = 397.5 is not.
TEST_F(QuadShotTest, CollisionBoxStartsAtTheFiringPoint) {
  auto b = glbullet::Create(400, 300, 3, 0, 1);
  EXPECT_FLOAT_EQ(b->collrect.x, 398);
  EXPECT_FLOAT_EQ(b->collrect.y, 298);
  EXPECT_FLOAT_EQ(b->collrect.w, 4);
  EXPECT_FLOAT_EQ(b->collrect.h, 4);
  struct Case {
    rect ship;
    int hit;
  } cases[] = {
      {rect::Create(0, 0, 16, 16), 0},       // the arena's top-left corner
      {rect::Create(390, 290, 20, 20), 1},   // around the firing point
      {rect::Create(402, 302, 10, 10), 1},   // touching the box's far corner
      {rect::Create(402.5f, 290, 10, 20), 0},
      {rect::Create(380, 280, 17.5f, 40), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(b->checkplayercollisions(c.ship), c.hit) << c.ship.x << "," << c.ship.y;
}

// A shot that never moves cannot leave through an edge, so exactly speed 0 has a 600 frame limit
// for kinds 1 and 3. At 0.001 it drifts about one unit in the 1000 updates tried here, and the
// limit does not apply.
TEST_F(QuadShotTest, StillShotsOfKindsOneAndThreeEndAfterSixHundredFrames) {
  struct Case {
    int kind;
    float speed;
    int life;
  } cases[] = {
      {1, 0, 600},
      {3, 0, 600},
      {2, 0, 34},       // fades first
      {1, 0.001f, -1},  // any other speed keeps flying
  };
  for (const Case& c : cases) {
    auto b = glbullet::Create(400, 300, c.speed, 0, c.kind);
    EXPECT_EQ(updatesUntilGone(*b, 1000), c.life) << c.kind << " " << c.speed;
  }
  // Kind 4 at speed 0 speeds up and leaves on its own.
  auto b = glbullet::Create(400, 300, 0, 0, 4);
  EXPECT_GT(updatesUntilGone(*b), 0);
}

// Vertices 0 to 3 are the glow and 4 to 7 the core, half as large and fully opaque. The glow's
// alpha is 0.075 * 255 = 19.1, stored as 19. The order matters because the core has to lie over
// its glow.
TEST_F(QuadShotTest, KindOneDrawsGlowThenCore) {
  auto b = glbullet::Create(400, 300, 3, 0, 1);
  b->drawGLrects();
  ASSERT_EQ(quadBatchQuadCount(), 2);
  const QuadVertex* v = quadBatchRecorded();
  // Drawn at the firing point before the first move, y negated.
  const double q = -90;
  const double a0 = (q + 135) * M_PI / 180;
  EXPECT_NEAR(v[0].x, 400 + 80 * std::cos(a0), 1e-3);
  EXPECT_NEAR(v[0].y, -300 + 80 * std::sin(a0), 1e-3);
  EXPECT_EQ(v[0].z, 50);
  EXPECT_EQ(v[0].a, 19);  // 0.075 to the nearest 255th
  EXPECT_EQ(v[0].b, 0);
  EXPECT_FLOAT_EQ(v[0].s, 0.2f);
  EXPECT_NEAR(v[4].x, 400 + 40 * std::cos(a0), 1e-3);
  EXPECT_EQ(v[4].a, 255);
  EXPECT_FLOAT_EQ(v[4].s, 1.0f);  // core cell (0.8, 0.6)
  EXPECT_FLOAT_EQ(v[6].t, 0.6f);
}

// Of the kinds listed here, kind 2 turns its quad with the flight angle, negated because world y
// is negated; 3 and 4 stay upright at any angle. Kind 5 adds no quads.
TEST_F(QuadShotTest, LooksByKind) {
  struct Case {
    int kind;
    int quads;
    float g, b, z, d;
  } cases[] = {{2, 1, 1, 0, 0, 80}, {3, 1, 1, 0, 0, 20}, {4, 1, 1, 0, 0, 20}, {5, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    // Restarts the batch so that the count and vertex 0 belong to this case alone.
    quadBatchBegin(0);
    auto b = glbullet::Create(100, 200, 1, 30, c.kind);
    b->drawGLrects();
    ASSERT_EQ(quadBatchQuadCount(), c.quads) << c.kind;
    if (c.quads == 0) continue;
    const QuadVertex* v = quadBatchRecorded();
    EXPECT_EQ(v[0].g, c.g * 255);
    EXPECT_EQ(v[0].z, c.z);
    const double turn = c.kind == 2 ? -30 : 0;
    const double a = (turn + 45) * M_PI / 180;
    EXPECT_NEAR(v[3].x, 100 + c.d * std::cos(a), 1e-3) << c.kind;
    EXPECT_NEAR(v[3].y, -200 + c.d * std::sin(a), 1e-3) << c.kind;
  }
  // Kind 5 moves like kind 1.
  auto five = glbullet::Create(400, 300, 3, 0, 5);
  five->Update();
  EXPECT_FLOAT_EQ(five->x, 423);
}

// Without the move flag the shots are drawn, 2 + 1 quads, but neither moved nor tested against the
// ship, even though the first one already overlaps it. With the flag, a true result from the
// callback removes the shot from the list.
TEST_F(QuadShotTest, BatchStepDrawsAlwaysAndMovesOnlyWhenAsked) {
  TList<glbullet> shots;
  shots.addLast(glbullet::Create(400, 300, 3, 0, 1));
  shots.addLast(glbullet::Create(100, 100, 3, 0, 3));
  const rect ship = rect::Create(390, 290, 20, 20);
  int hits = 0;
  updateQuadShots(shots, false, ship, [&](glbullet&) {
    ++hits;
    return true;
  });
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots.first()->x, 400);
  EXPECT_EQ(quadBatchQuadCount(), 3);
  // The hit must come from the box at the firing point: after its move the shot would be at 423,
  // clear of the ship's right edge at 410.
  updateQuadShots(shots, true, ship, [&](glbullet&) {
    ++hits;
    return true;  // the first shot hits and goes
  });
  EXPECT_EQ(hits, 1);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots.first()->x, 123);
  updateQuadShots(shots, true, rect::Create(0, 0, 1, 1), [](glbullet&) { return false; });
  EXPECT_FLOAT_EQ(shots.first()->x, 126);
}

}  // namespace
