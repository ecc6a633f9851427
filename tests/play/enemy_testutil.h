#pragma once
// A bare arena for one enemy kind at a time: the lists an owner hands to every enemy, a ship, and
// the owner's per-frame calls, with no game around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game_testutil.h"
#include "play/bonus.h"
#include "play/enemybase.h"
#include "play/explosion.h"
#include "play/glbullet.h"
#include "play/glshrap.h"
#include "play/player.h"
#include "play/rescuable.h"  // before game_testutil.h, which walks pods
#include "play/shrapnel.h"

namespace enemytest {

// An angle in degrees brought into 0..360, for comparing headings.
inline float heading(float degrees) {
  const float h = std::fmod(degrees, 360.0f);
  return h < 0 ? h + 360 : h;
}

class KindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playtest::resetWorld(4242);
    ship = player::Create(400, 300);
  }
  void TearDown() override {
    difficulty = 1;
    ::sound = 0;
  }

  // The owner's pass over one enemy: meshes on first sight, Update, then the effects, the
  // push-apart and the bounds. Returns what Update returned.
  int step(enemybase& e, float bulletSpeed = 3) {
    if (e.getEntity() == 0) e.createEnt();
    const int r = e.Update(*ship, enemies, bulletSpeed, pods, shots);
    e.addeffects(shrap, sparks);
    e.checkselfcollisions(enemies);
    e.keepinbounds();
    return r;
  }
  // Steps n frames; returns the first nonzero Update result, else 0.
  int run(enemybase& e, int n, float bulletSpeed = 3) {
    for (int i = 0; i < n; ++i)
      if (int r = step(e, bulletSpeed)) return r;
    return 0;
  }
  // Puts the enemy one Update away from a volley: past its wait, with the clock one short.
  static void primeToFire(enemybase& e) {
    e.time = 91;
    e.attacktimer = static_cast<int>(e.firerate) - 1;
  }

  std::vector<float> shotAngles() const {
    std::vector<float> out;
    for (const auto& s : shots.toVector()) out.push_back(s->Angle);
    return out;
  }

  // The size an explosion was made with, recovered from its largest piece.
  static float explosionSize(const explosion& ex) {
    float size = 0;
    for (std::size_t i = 0; i < ex.size(); ++i)
      size = std::max(size, ex.piece(i)->xscale + ex.piece(i)->speed / 2.5f);
    return size;
  }
  float killExplosionSize(enemybase& e) {
    ExplosionList list;
    e.makeExplosions(list, shrap);
    EXPECT_EQ(list.size(), 1u);
    return explosionSize(*list.first());
  }

  std::shared_ptr<player> ship;
  EnemyList enemies;
  PodList pods;
  QuadShotList shots;
  SparkList sparks;
  MeshParticleList shrap;
  BonusList bonuses;
};

// Sizes of an explosion come from draws below the size: the largest of 100 pieces is near it.
#define EXPECT_EXPLOSION_SIZE(enemy, size)        \
  do {                                            \
    const float got_ = killExplosionSize(enemy);  \
    EXPECT_LT(got_, (size) + 1e-3f);              \
    EXPECT_GT(got_, (size)-0.1f * ((size)-3.0f)); \
  } while (0)

}  // namespace enemytest
