/*
 * Drifts a spinning hive at the ship and, on its firing clock, adds grunts scattered around it to
 * the enemy list, until count runs out and Update reports it done.
 */
#include "play/generator2.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/grunt.h"
#include "shell/globals.h"

std::shared_ptr<generator2> generator2::Create(float x, float y, const std::string&, float speed, float,
                                               float firing) {
  auto e = newEnemy<generator2>(x, y, speed, firing, 30, 300);
  e->canNudge = 0;
  return e;
}

int generator2::Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList&, QuadShotList&) {
  hiveMove(*this, ang, ship);
  if (firingClockReady() && enemies.size() < kHiveListCap) {
    // Each axis is offset by up to 20 units, so a hive at 100, 100 places grunts between 80 and
    // 120. A full list skips the release and leaves count as it was.
    const int dy = randomInt(-20, 20);
    const int dx = randomInt(-20, 20);
    // The grunts move at the wave's enemy shot speed.
    enemies.addLast(grunt::Create(x + dx, y + dy, "g", bulletSpeed, 0, 0));
    count -= 1;
  }
  if (count <= 0) done = 1;
  return done;
}

void generator2::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 35);
}

void generator2::addeffects(MeshParticleList& shrap, SparkList&) {
  hiveRing(*this, shrap);
}

void generator2::createEnt() {
  entity = greyModel(generatorMesh, 10, 10, 10);
}
