/*
 * Checks explosions from their random draws to the quads on screen. An explosion makes its pieces
 * at creation and gives them to a shared list on its first Update; from then on updatePieces
 * moves, fades and draws them until they end. Seeding fixes the draws, and the recorded quad batch
 * shows what was drawn. The last tests compare whole runs against stored checksums and watch the
 * heap while a large burst plays.
 */
#include "play/explosion.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>

#include "particle_checksum.h"
#include "platform/particles.h"
#include "platform/runtime.h"
#include "play/glshrap.h"
#include "play/particlebatch.h"
#include "play/particlepool.h"

namespace {

// Keeps a quad batch open around each test, because a piece records its quad while it updates. A
// test that needs batches of its own must close this one first and open one again before it ends,
// so that TearDown has a batch to close.
class ExplosionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedRandom(7);
    quadBatchBegin(0);
  }
  void TearDown() override { quadBatchEnd(); }
};

TEST_F(ExplosionTest, PieceCountsFollowSmallAndIgnoreN) {
  EXPECT_EQ(explosion::Create(100, 100, 255, 255, 255, 16, 7, 0, 0, 0)->size(), 100u);
  EXPECT_EQ(explosion::Create(100, 100, 255, 255, 255, 16, 7, 1, 0, 0)->size(), 30u);
  // The same seed with 16 and then 8 for the sixth argument gives equal pieces, so that argument
  // affects neither the count nor the draws.
  seedRandom(3);
  auto a = explosion::Create(10, 20, 1, 2, 3, 16, 9, 0, 0.2f, 0.4f);
  seedRandom(3);
  auto b = explosion::Create(10, 20, 1, 2, 3, 8, 9, 0, 0.2f, 0.4f);
  for (std::size_t i = 0; i < a->size(); ++i) {
    EXPECT_EQ(a->piece(i)->xscale, b->piece(i)->xscale);
    EXPECT_EQ(a->piece(i)->angle, b->piece(i)->angle);
    EXPECT_EQ(a->piece(i)->rot, b->piece(i)->rot);
  }
}

TEST_F(ExplosionTest, PiecesDrawSizeSpeedAngleThenSpin) {
  seedRandom(11);
  auto e = explosion::Create(50, 60, 10, 20, 30, 16, 7, 0, 0.2f, 0.4f);
  // The second seeding replays the draws of the first piece. Their order is part of the contract:
  // swapping two of them in Create would shift the values that follow.
  seedRandom(11);
  const float c = randomFloat(3, 7);
  const float s = randomFloat(4, 12);
  const int a = randomInt(0, 359);
  const float rot = randomFloat(-2, 2);
  const glsprite& p = *e->piece(0);
  // A faster piece starts smaller: a size of 5 with speed 10 gives 5 - 4 = 1. Fast pieces of a
  // small explosion can go below zero.
  EXPECT_EQ(p.xscale, c - s / 2.5f);
  EXPECT_EQ(p.yscale, p.xscale);
  EXPECT_EQ(p.speed, s);
  EXPECT_EQ(p.angle, static_cast<float>(a));
  EXPECT_EQ(p.rot, rot);
  // Arena point, world units: y negated.
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, -60);
  EXPECT_EQ(p.oldy, -60);
  EXPECT_EQ(p.r, 10);
  EXPECT_EQ(p.b, 30);
  EXPECT_EQ(p.texoffsetx, 0.2f);
  EXPECT_EQ(p.life, 1.5f);
}

TEST_F(ExplosionTest, SizeBelowThreeDrawsBetweenSizeAndThree) {
  auto e = explosion::Create(0, 0, 255, 255, 255, 16, 2, 0, 0, 0);
  for (std::size_t i = 0; i < e->size(); ++i) {
    const glsprite& p = *e->piece(i);
    // Adding the speed's share back recovers the drawn size, which lies between 2 and 3 here
    // although the limits come in reverse order.
    const float c = p.xscale + p.speed / 2.5f;
    EXPECT_GE(c, 2 - 1e-4f);
    EXPECT_LE(c, 3 + 1e-4f);
    EXPECT_GE(p.speed, 4);
    EXPECT_LT(p.speed, 12);
  }
  // With small set, the size of 50 has no effect: sizes stay at 3 or below and speeds under 8.
  auto small = explosion::Create(0, 0, 255, 255, 255, 16, 50, 1, 0, 0);
  for (std::size_t i = 0; i < small->size(); ++i) {
    const float c = small->piece(i)->xscale + small->piece(i)->speed / 2.5f;
    EXPECT_LE(c, 3 + 1e-4f);
    EXPECT_LT(small->piece(i)->speed, 8);
  }
}

TEST_F(ExplosionTest, FirstUpdateHandsEveryPieceOverInOrder) {
  TList<glsprite> target;
  auto earlier = glsprite::Create(0, 0, 0, 0, 4, 1, 0, 0);
  target.addLast(earlier);
  auto e = explosion::Create(0, 0, 255, 255, 255, 16, 7, 1, 0, 0);
  std::vector<const glsprite*> made;
  // The pointers are taken before Update, since the explosion is empty afterwards. They stay valid
  // because the target list then holds the pieces.
  for (std::size_t i = 0; i < e->size(); ++i) made.push_back(e->piece(i).get());
  EXPECT_EQ(e->Update(target), 1);
  EXPECT_EQ(e->size(), 0u);
  auto all = target.toVector();
  ASSERT_EQ(all.size(), 31u);
  EXPECT_EQ(all[0], earlier);
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(all[i + 1].get(), made[i]);
}

TEST_F(ExplosionTest, SpeedFourMovesOneUnitEveryFrame) {
  // Angle 0 puts the whole movement into x, so the difference between two frames is the length of
  // the step.
  auto p = glsprite::Create(0, 0, 0, 0, 4, 5, 0, 0);
  float last = p->x;
  for (int i = 0; i < 5; ++i) {
    p->Update();
    EXPECT_FLOAT_EQ(p->x - last, 1);
    last = p->x;
  }
  // Speed 10 accelerates 7, 11, 12, then keeps 12.
  auto q = glsprite::Create(0, 0, 0, 0, 10, 5, 0, 0);
  const float steps[] = {7, 11, 12, 12, 12};
  last = 0;
  for (float step : steps) {
    q->Update();
    EXPECT_FLOAT_EQ(q->x - last, step);
    last = q->x;
  }
}

TEST_F(ExplosionTest, PieceEndsAtItsThirtyEighthUpdate) {
  TList<glsprite> pieces;
  pieces.addLast(glsprite::Create(0, 0, 0, 0, 4, 5, 0, 0));
  // Life starts at 1.5 and loses 0.04 an update: 37 updates leave 0.02, and the 38th takes it
  // below zero.
  for (int i = 0; i < 37; ++i) updatePieces(pieces);
  EXPECT_EQ(pieces.size(), 1u);
  updatePieces(pieces);
  EXPECT_EQ(pieces.size(), 0u);
  // Each of the 38 updates drew its quad.
  EXPECT_EQ(quadBatchQuadCount(), 38);
}

TEST_F(ExplosionTest, QuadCornersTexturesAndColour) {
  auto p = glsprite::Create(100, -50, 0, 90, 4, 3, 0.2f, 0.4f);
  p->r = 255;
  p->g = 0;
  p->b = 0;
  const float rot0 = p->rot;
  p->Update();
  ASSERT_EQ(quadBatchVertexCount(), 4);
  const QuadVertex* v = quadBatchRecorded();
  // One update turns the piece by 10 degrees and shrinks it by 0.05 before drawing, so the scale
  // is 3 - 1.6 - 0.05 = 1.35 and each corner lies 2.5 * 1.35 = 3.375 from the centre.
  const float rot = rot0 + 10;
  const float scale = 3 - 4 / 2.5f - 0.05f;
  const float angles[] = {135, 225, 315, 45};
  // The texture tile is 0.2 wide and high and starts at the offsets given to Create, so s runs
  // from 0.2 to 0.4 and t from 0.4 to 0.6.
  const float s[] = {0.4f, 0.2f, 0.2f, 0.4f};
  const float t[] = {0.6f, 0.6f, 0.4f, 0.4f};
  for (int i = 0; i < 4; ++i) {
    const double a = (rot + angles[i]) * M_PI / 180;
    EXPECT_NEAR(v[i].x, p->x + 2.5 * scale * std::cos(a), 1e-3);
    EXPECT_NEAR(v[i].y, p->y + 2.5 * scale * std::sin(a), 1e-3);
    EXPECT_FLOAT_EQ(v[i].s, s[i]);
    EXPECT_FLOAT_EQ(v[i].t, t[i]);
    // 255, 0, 0 shows as pure red; life 1.46 counts as opaque.
    EXPECT_EQ(v[i].r, 255);
    EXPECT_EQ(v[i].g, 0);
    EXPECT_EQ(v[i].b, 0);
    EXPECT_EQ(v[i].a, 255);
  }
  // Moved 1 unit down the world's y (angle 90).
  EXPECT_FLOAT_EQ(p->y, -49);
}

TEST_F(ExplosionTest, NegativeSizeFactorMirrorsTheQuad) {
  auto p = glsprite::Create(0, 0, 0, 0, 12, 1, 0, 0);  // 1 - 4.8: a factor of -3.8
  p->rot = 0;
  p->Update();
  const QuadVertex* v = quadBatchRecorded();
  // The first corner (at 145 degrees) lands on the side of 325 degrees.
  const double a = 145 * M_PI / 180;
  // The cosine of 145 degrees is about -0.82; times 2.5 * -3.85 it gives about +7.9, to the right
  // of the centre.
  EXPECT_NEAR(v[0].x - p->x, 2.5 * -3.85 * std::cos(a), 1e-3);
  EXPECT_GT(v[0].x - p->x, 0);
}

TEST_F(ExplosionTest, QuadAppearsOnlyAboveRadiusThreshold) {
  auto p = glsprite::Create(0, 0, 0, 0, 4, 3, 0, 0);
  p->radiusthreshold = 1;
  // Speed 4 travels one unit in the first frame, so the radius equals the threshold, and equal is
  // not enough to draw.
  p->Update();  // radius 1: not above
  EXPECT_EQ(quadBatchQuadCount(), 0);
}

TEST_F(ExplosionTest, BatchDrawsSparksBeforePieces) {
  TList<glshrap> sparks;
  TList<glsprite> pieces;
  auto piece = glsprite::Create(0, 0, 0, 0, 4, 3, 0, 0);
  piece->g = 0;
  piece->b = 0;
  pieces.addLast(piece);
  auto spark = glshrap::Create(0, 0, 0, 0, 255, 0, 1, 4, 0, 0);
  sparks.addLast(spark);
  // The fixture's batch is closed so that the particle batch can be opened and closed by its own
  // calls.
  quadBatchEnd();
  beginParticleBatch();
  updateSparks(sparks);
  updatePieces(pieces);
  endParticleBatch();
  // Recorded quads can still be read after the batch has ended. A quad has four vertices, so the
  // second one starts at index 4.
  ASSERT_EQ(quadBatchQuadCount(), 2);
  EXPECT_EQ(quadBatchRecorded()[0].g, 255);  // the green spark
  EXPECT_EQ(quadBatchRecorded()[4].r, 255);  // then the red piece
  EXPECT_FALSE(quadBatchOpen());
  quadBatchBegin(0);
}

// Seeded explosions of every kind, handed over and flown to their end: the pieces, their quads and
// the generator's later draws match what they always were.
TEST_F(ExplosionTest, SeededExplosionsMakeTheSamePiecesAndQuads) {
  struct Case {
    float size;
    int small;
    float s0, t0;
    std::uint64_t expected;
  };
  // The rows cover an ordinary size, a size below 3 where the limits swap, and a small explosion
  // whose size is ignored.
  const Case cases[] = {
      {7, 0, 0, 0, 17480295671511292579ull},
      {2, 0, 0.2f, 0, 10152003319577714827ull},
      {50, 1, 0.6f, 0.6f, 2096691905531431348ull},
  };
  for (const Case& c : cases) {
    seedRandom(2024);
    TList<glsprite> pieces;
    explosion::Create(30, 40, 255, 128, 0, 16, 7, 1, 0, 0)->Update(pieces);
    explosion::Create(400, 300, 255, 0, 64, 16, c.size, c.small, c.s0, c.t0)->Update(pieces);
    explosion::Create(790, 590, 0, 255, 0, 8, c.size, c.small, c.s0, c.t0)->Update(pieces);
    playtest::Checksum sum;
    sum.add(pieces);
    // Forty frames outlast the 38 updates a piece lives, so the list has to be empty afterwards.
    // Each frame gets a batch of its own because its quads go into the sum.
    for (int frame = 0; frame < 40; ++frame) {
      quadBatchEnd();
      beginParticleBatch();
      updatePieces(pieces);
      endParticleBatch();
      sum.addBatch();
      sum.add(pieces);
    }
    EXPECT_TRUE(pieces.empty());
    // Adding the next draws catches a changed number of random calls even when the pieces come out
    // equal.
    sum.addNextDraws();
    EXPECT_EQ(sum.h, c.expected) << "size " << c.size << " small " << c.small;
  }
  quadBatchBegin(0);
}

// Heap bytes in use (small blocks and mapped ones).
std::size_t heapInUse() {
  // Large requests can be served by mmap and do not show in uordblks, so the mapped bytes are
  // added.
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A burst readied ahead, as the game readies the wave end, is made, handed over and drawn in the
// blocks, list room and batch room made for it: the heap does not grow, from cold pools or warm.
TEST_F(ExplosionTest, ReadiedBurstAllocatesNothing) {
#ifdef PB_POOL_BYPASS
  // The skip leaves the test here. With the pools bypassed, blocks come from the heap and the byte
  // count could not stay level.
  GTEST_SKIP() << "the pools step aside under AddressSanitizer";
#endif
  for (std::size_t count : {300u, 700u}) {
    TList<explosion> explosions;
    TList<glsprite> pieces;
    readyForExplosions(count, explosions, pieces);
    // Measured after the readying, which may allocate, and before the first explosion is made.
    const std::size_t before = heapInUse();
    for (std::size_t i = 0; i < count; ++i)
      explosions.addLast(explosion::Create(400, 300, 255, 255, 255, 16, 7, 0, 0, 0));
    // The first Update hands the pieces over and returns 1, so this pass empties the explosion
    // list as it walks it.
    for (auto it = explosions.begin(); it != explosions.end(); ++it)
      if ((*it)->Update(pieces) == 1) it.remove();
    quadBatchEnd();
    beginParticleBatch();
    updatePieces(pieces);
    endParticleBatch();
    EXPECT_EQ(heapInUse(), before) << count << " explosions";
    // At 100 pieces each, the two bursts draw 30000 and 70000 quads.
    EXPECT_EQ(quadBatchQuadCount(), static_cast<int>(count * explosion::kPieces));
  }
  quadBatchBegin(0);
}

}  // namespace
