/*
 * Checks how a grunt's image name and behaviour decide its model, traits, movement and trail. The
 * name passed to Create is mapped by modelOf, and the result steers what createEnt shows and what
 * addeffects emits. Most tests set time or the random seed by hand and then make one call, so that
 * a single rule shows up in the result. Path positions use arena coordinates, while entities,
 * sparks and explosions have y negated.
 */
#include "play/grunt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game_testutil.h"
#include "play/explosion.h"
#include "play/glshrap.h"

namespace {

class GruntTest : public ::testing::Test {
 protected:
  // The mesh templates must exist before createEnt runs, which resetWorld sees to. The ship is the
  // target that the moving grunts head for.
  void SetUp() override {
    playtest::resetWorld();
    ship.x = 400;
    ship.y = 300;
  }
  player ship;
  EnemyList enemies;
  PodList pods;
  QuadShotList shots;
  MeshParticleList shrap;
  SparkList sparks;
};

// Matching is exact and case-sensitive: "g" gives 1 and "gruntN" gives N + 1 for N from 1 to 12,
// so "grunt12" is 13. Anything else gives 0, including a bare "grunt".
TEST_F(GruntTest, ModelsByImageName) {
  EXPECT_EQ(grunt::modelOf("g"), 1);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(grunt::modelOf("grunt" + std::to_string(i)), i + 1);
  for (const char* other : {"", "Grunt1", "grunt13", "grunt"}) EXPECT_EQ(grunt::modelOf(other), 0) << other;
}

// A named grunt's energy follows the difficulty; a "g" grunt has 1 at any difficulty and starts
// with time at 60. The float behaviour argument is cut to a whole number, so 2.9 selects 2.
TEST_F(GruntTest, TraitsByDifficultyAndImage) {
  for (int d = 1; d <= 3; ++d) {
    difficulty = d;
    auto plain = grunt::Create(10, 20, "grunt3", 0.4f, 0, 0);
    EXPECT_EQ(plain->energy, d);
    EXPECT_EQ(plain->value, 10);
    EXPECT_EQ(plain->time, 0);
    EXPECT_EQ(plain->isgen, 0);
    EXPECT_EQ(plain->angleoffset, 180);
    EXPECT_EQ(plain->tripleval(), 0);
    EXPECT_EQ(plain->behaviour, 0);
    auto spawned = grunt::Create(10, 20, "g", 1, 0, 0);
    EXPECT_EQ(spawned->energy, 1);
    EXPECT_EQ(spawned->time, 60);
    EXPECT_EQ(spawned->isgen, 1);
    EXPECT_EQ(spawned->angleoffset, 90);
    EXPECT_EQ(spawned->tripleval(), 1);
  }
  EXPECT_EQ(grunt::Create(0, 0, "grunt2", 1, 0, 2.9f)->behaviour, 2);
}

// Starting at time 60 lets the "g" grunt skip the opening wait and take one unit towards the ship
// on its first update. The other stays at 100, but its box is already placed: 100 - 15 = 85.
TEST_F(GruntTest, SpawnedGruntMovesAtOnceWaveGruntWaits) {
  auto spawned = grunt::Create(100, 300, "g", 1, 0, 0);
  auto wave = grunt::Create(100, 300, "grunt1", 1, 0, 0);
  for (auto* g : {spawned.get(), wave.get()}) {
    g->createEnt();
    g->Update(ship, enemies, 0, pods, shots);
  }
  EXPECT_NEAR(spawned->x, 101, 1e-4f);
  EXPECT_EQ(wave->x, 100);
  EXPECT_FLOAT_EQ(wave->collrect.x, 85);
  EXPECT_FLOAT_EQ(wave->collrect.w, 30);
}

// The path point x, y moves smoothly while the drawn body and the box circle it at a radius of 15.
// Both have to use the same offset, or shots would miss what the player sees.
TEST_F(GruntTest, WobblyGruntIsHitWhereItIsDrawn) {
  auto g = grunt::Create(200, 200, "grunt2", 0.3f, 2, 0);
  g->behaviour = 2;
  g->createEnt();
  for (int i = 0; i < 70; ++i) {
    g->Update(ship, enemies, 0, pods, shots);
    const float cx = g->collrect.x + 15 - g->x;
    const float cy = g->collrect.y + 15 - g->y;
    ASSERT_NEAR(std::sqrt(cx * cx + cy * cy), 15, 1e-3f);
    ASSERT_FLOAT_EQ(EntityX(g->entity), g->x2);
  }
  ExplosionList explosions;
  g->makeExplosions(explosions, shrap);
  ASSERT_EQ(explosions.size(), 1u);
  // The explosion comes from the path point; world y is negated.
  EXPECT_NEAR(explosions.first()->piece(0)->x, g->x, 1e-3f);
  EXPECT_NEAR(explosions.first()->piece(0)->y, -g->y, 1e-3f);
}

// Sparks come when time is a multiple of 4. The second call, at time 9, must add nothing, so the
// size of the same list stays as it was.
TEST_F(GruntTest, TrailSparksByModel) {
  struct Case {
    const char* image;
    int sparks;
  };
  const Case cases[] = {{"g", 0},      {"grunt1", 1}, {"grunt2", 0}, {"grunt3", 2},  {"grunt4", 0},
                        {"grunt5", 2}, {"grunt6", 1}, {"grunt7", 1}, {"grunt10", 1}, {"grunt11", 2}};
  for (const Case& c : cases) {
    SparkList out;
    auto g = grunt::Create(200, 200, c.image, 0, 0, 0);
    g->time = 8;
    g->addeffects(shrap, out);
    EXPECT_EQ(static_cast<int>(out.size()), c.sparks) << c.image;
    g->time = 9;
    g->addeffects(shrap, out);
    EXPECT_EQ(static_cast<int>(out.size()), c.sparks) << c.image << " off the 4-frame beat";
  }
  auto wobbly = grunt::Create(200, 200, "grunt1", 0, 0, 2);
  wobbly->time = 8;
  // Behaviour 2 suppresses the trail even for a model that otherwise leaves one.
  wobbly->addeffects(shrap, sparks);
  EXPECT_TRUE(sparks.empty());
}

TEST_F(GruntTest, TrailSparkStartsBehindTheGrunt) {
  auto g = grunt::Create(200, 200, "grunt1", 0, 0, 0);
  g->Angle = 0;
  g->time = 4;
  seedRandom(3);
  const int green = randomInt(0, 255);
  const int jitter = randomInt(-5, 5);
  // Seeding again makes addeffects draw the same two numbers. The draws above must keep its order,
  // green before jitter, or the expected values no longer match.
  seedRandom(3);
  g->addeffects(shrap, sparks);
  ASSERT_EQ(sparks.size(), 1u);
  const glshrap& s = *sparks.first();
  EXPECT_NEAR(s.x, 200 - 10 * std::sin(100 * M_PI / 180), 1e-3);
  EXPECT_NEAR(s.y, -200 + 10 * std::cos(100 * M_PI / 180), 1e-3);
  EXPECT_EQ(s.Angle, -180 + jitter);
  EXPECT_EQ(s.g, green);
  EXPECT_EQ(s.r, 255);
  EXPECT_EQ(s.scale, 1.5f);
}

// Model 0 falls back to the mesh of "grunt1". The user count rising by one shows that the new
// entity shares that template's geometry.
TEST_F(GruntTest, UnknownImageShowsTheFirstGruntModel) {
  auto g = grunt::Create(50, 60, "mystery", 0, 0, 0);
  const int users = meshGeometryUsers(grunt1Mesh);
  g->createEnt();
  ASSERT_TRUE(g->entity);
  EXPECT_EQ(meshGeometryUsers(grunt1Mesh), users + 1);
  EXPECT_FLOAT_EQ(EntityScaleY(g->entity), 9);
  EXPECT_FLOAT_EQ(EntityX(g->entity), 50);
  EXPECT_FLOAT_EQ(EntityY(g->entity), -60);
}

}  // namespace
