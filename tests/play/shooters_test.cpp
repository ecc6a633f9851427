// The seven shooting kinds: tank, minigunner, threeway, spinner, fourway, triplering, ringshot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemy_testutil.h"
#include "play/enemybullet.h"
#include "play/fourway.h"
#include "play/minigunner.h"
#include "play/ringshot.h"
#include "play/spinner.h"
#include "play/tank.h"
#include "play/threeway.h"
#include "play/triplering.h"

namespace {

using Maker = std::function<std::shared_ptr<enemybase>(float x, float y, float speed, float firing)>;

// Gives kinds with different classes one common call, with an empty name and 0 for the angle
// argument, so they fit in one table.
template <class Kind>
Maker maker() {
  return [](float x, float y, float speed, float firing) { return Kind::Create(x, y, "", speed, 0, firing); };
}

// One row of expected values for a shooting kind; the tests below loop over the rows and name the
// kind when a check fails.
struct Shooter {
  const char* name;
  Maker make;
  // Indexed by difficulty - 1.
  float energy[3];
  int value;
  float box;
  float explosion;
  bool meshShots;  // rockets and rings go to the enemy list
  // Offsets from the aim (Angle) of the volley's shots in creation order; absolute angles for fourway.
  std::vector<float> volley;
  bool aimed;
};

const std::vector<Shooter>& shooters() {
  // The spinner has no row, because its volley turns from shot to shot; it is checked separately
  // below.
  static const std::vector<Shooter> all = {
      {"tank", maker<tank>(), {7, 14, 21}, 70, 60, 20, false, {0}, true},
      {"minigunner", maker<minigunner>(), {5, 10, 15}, 50, 14, 12, false, {0}, true},
      {"threeway", maker<threeway>(), {5, 10, 15}, 100, 30, 12, false, {0, 45, -45}, true},
      {"fourway", maker<fourway>(), {10, 20, 20}, 100, 40, 15, true, {0, 90, 180, 270}, false},
      {"triplering", maker<triplering>(), {5, 5, 5}, 100, 30, 12, true, {0, -45, 45}, true},
      {"ringshot", maker<ringshot>(), {3, 6, 9}, 50, 30, 12, true, {0}, true},
  };
  return all;
}

using ShooterTest = enemytest::KindTest;

TEST_F(ShooterTest, ValuesBoxesAndExplosions) {
  for (const Shooter& k : shooters()) {
    for (int d = 1; d <= 3; ++d) {
      difficulty = d;
      EXPECT_EQ(k.make(100, 100, 1, 30)->energy, k.energy[d - 1]) << k.name << " on " << d;
    }
    auto e = k.make(100, 100, 1, 30);
    EXPECT_EQ(e->value, k.value) << k.name;
    step(*e);
    EXPECT_EQ(e->collrect.w, k.box) << k.name;
    // The box is centred on the enemy, whatever its width.
    EXPECT_NEAR(e->collrect.x + k.box / 2, e->x, 1e-4f) << k.name;
    EXPECT_EXPLOSION_SIZE(*e, k.explosion);
  }
  difficulty = 1;
  auto s = spinner::Create(100, 100, "", 1, 0, 30);
  EXPECT_EQ(s->energy, 40);
  EXPECT_EQ(s->value, 400);
  step(*s);
  EXPECT_EQ(s->collrect.w, 60);
  EXPECT_EXPLOSION_SIZE(*s, 25.0f);
}

TEST_F(ShooterTest, VolleysInOrderAimedAtTheShipOfThisFrame) {
  ship->x = 100;
  ship->y = 300;  // straight below: the aim is 90
  for (const Shooter& k : shooters()) {
    // Both lists are emptied for each kind, since the shots of the one before would otherwise be
    // counted again.
    shots.clear();
    enemies.clear();
    auto e = k.make(100, 100, 2, 30);
    primeToFire(*e);
    // The 4 given here must come back as the speed of each shot, whichever list it lands in.
    step(*e, 4);
    std::vector<float> got;
    if (k.meshShots) {
      for (const auto& o : enemies.toVector()) {
        // The enemy list holds base pointers; the cast also proves that nothing but enemy bullets
        // was added.
        auto b = std::dynamic_pointer_cast<enemybullet>(o);
        ASSERT_TRUE(b) << k.name;
        EXPECT_EQ(b->speed, 4) << k.name;
        EXPECT_EQ(b->m, k.volley.size() == 4 ? 1 : 2) << k.name;
        // Fired from the position after this frame's move.
        EXPECT_NEAR(b->oldy, 102, 1e-4f) << k.name;
        got.push_back(b->Angle);
      }
      EXPECT_TRUE(shots.empty());
    } else {
      for (const auto& s : shots.toVector()) {
        EXPECT_EQ(s->speed, 4) << k.name;
        EXPECT_EQ(s->bullettype, 1) << k.name;
        got.push_back(s->Angle);
      }
    }
    // Stops the test on a wrong count, because the loop below uses the same index for both
    // vectors.
    ASSERT_EQ(got.size(), k.volley.size()) << k.name;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(enemytest::heading(got[i]), enemytest::heading((k.aimed ? 90 : 0) + k.volley[i]), 1e-3f)
          << k.name << " shot " << i;
  }
}

TEST_F(ShooterTest, TankIntervalSeventyFiresFirstAtOneFortyThenEverySeventy) {
  auto t = tank::Create(100, 100, "", 0, 0, 70);
  std::vector<int> volleys;
  for (int frame = 1; frame <= 300; ++frame) {
    // Shots are never cleared here, so a growing list marks the frame of a volley. The timer
    // passes 70 without one.
    const std::size_t before = shots.size();
    step(*t);
    if (shots.size() > before) volleys.push_back(t->attacktimer);
  }
  EXPECT_EQ(volleys, (std::vector<int>{140, 210, 280}));
  // Speed 0: never moved, yet it turned and rocked.
  EXPECT_EQ(t->x, 100);
  // 1800 after 300 steps matches 6 a step counted from zero.
  EXPECT_EQ(t->orbit, 1800);
}

TEST_F(ShooterTest, SpinnerCrossTurnsWithItsSpin) {
  auto s = spinner::Create(100, 100, "", 0, 0, 5);
  // Fixed so that the turn is known: at one volley every 5 frames the cross turns 5 * 13 = 65
  // degrees between volleys.
  s->spinspeed = 13;
  std::vector<float> first;
  for (int frame = 0; frame < 200; ++frame) {
    const std::size_t before = shots.size();
    step(*s);
    // The old size is the index of the first shot in the new volley.
    if (shots.size() > before) first.push_back(shots.toVector()[before]->Angle);
  }
  ASSERT_GE(first.size(), 3u);
  EXPECT_NEAR(first[1] - first[0], 65, 1e-3f);
  EXPECT_NEAR(first[2] - first[1], 65, 1e-3f);
  // The cross: ang, ang + 270, ang + 180, ang + 90.
  const auto last = shots.toVector();
  // A volley is four shots, so its first is the fourth from the end. At least three volleys are
  // already certain at this point.
  const float a = last[last.size() - 4]->Angle;
  EXPECT_NEAR(last[last.size() - 3]->Angle - a, 270, 1e-3f);
  EXPECT_NEAR(last[last.size() - 2]->Angle - a, 180, 1e-3f);
  EXPECT_NEAR(last[last.size() - 1]->Angle - a, 90, 1e-3f);
  // The mesh rolls the opposite way to ang.
  EXPECT_NEAR(EntityRoll(s->entity), -s->ang, 1e-2f);
}

TEST_F(ShooterTest, KillDrops) {
  auto t3 = threeway::Create(100, 100, "", 0, 0, 0);
  auto r3 = triplering::Create(100, 100, "", 0, 0, 0);
  auto sp = spinner::Create(100, 100, "", 0, 0, 0);
  int lives = 0;
  int invincibles = 0;
  // The invincibility drop is random, so it is counted over many kills and accepted within wide
  // bounds; the other drops must come every time.
  for (int i = 0; i < 810; ++i) {
    bonuses.clear();
    t3->getbonus(bonuses);
    r3->getbonus(bonuses);
    ASSERT_EQ(bonuses.size(), 2u);
    for (const auto& b : bonuses.toVector()) EXPECT_EQ(b->bonusType, 3);
    bonuses.clear();
    sp->getbonus(bonuses);
    const auto got = bonuses.toVector();
    EXPECT_EQ(got.back()->bonusType, 2);  // the extra life always, and last
    ++lives;
    // Two entries mean that the rare type 4 bonus was dropped ahead of the extra life.
    if (got.size() == 2) {
      EXPECT_EQ(got.front()->bonusType, 4);
      ++invincibles;
    }
  }
  EXPECT_EQ(lives, 810);
  EXPECT_GT(invincibles, 2);
  EXPECT_LT(invincibles, 25);
}

TEST_F(ShooterTest, FourWayRocketsFlyInTheFrameTheyAreFired) {
  auto g = playtest::startedGame(0);
  playtest::runUntilClock(*g, 2);
  // Clears the started game's own enemies away, so that the rockets found later belong to this
  // fourway.
  playtest::emptyArena(*g);
  auto f = fourway::Create(100, 100, "", 0, 0, 30);
  primeToFire(*f);
  g->enemylist.addLast(f);
  g->Update();
  int rockets = 0;
  for (const auto& o : g->enemylist.toVector()) {
    if (auto b = std::dynamic_pointer_cast<enemybullet>(o)) {
      ++rockets;
      // A rocket's radius grows by its speed with each step. 20 plus one speed shows that it
      // already moved once in the Update that fired it.
      EXPECT_EQ(b->radius, 20 + currentEnemyBulletSpeed);
      EXPECT_TRUE(b->entity);
    }
  }
  EXPECT_EQ(rockets, 4);
  g->freeall();
}

}  // namespace
