/*
 * Moves a spinning hive each frame and appends a shuriken to the enemy list it is given whenever
 * the firing clock allows, until its stock runs out.
 */
#include "play/generator.h"

#include "play/enemysteps.h"
#include "play/shuriken.h"
#include "shell/globals.h"

std::shared_ptr<generator> generator::Create(float x, float y, const std::string&, float speed, float,
                                             float firing) {
  auto e = newEnemy<generator>(x, y, speed, firing, 30, 300);
  e->canNudge = 0;
  return e;
}

int generator::Update(player& ship, EnemyList& enemies, float, PodList&, QuadShotList&) {
  hiveMove(*this, ang, ship);
  // A full list costs no stock: count drops only on a release, so a crowded arena just delays the
  // end.
  if (firingClockReady() && enemies.size() < kHiveListCap) {
    enemies.addLast(shuriken::Create(x, y, "", 5, 0, 0));
    count -= 1;
  }
  if (count <= 0) done = 1;
  return done;
}

void generator::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 35);
}

void generator::addeffects(MeshParticleList& shrap, SparkList&) {
  hiveRing(*this, shrap);
}

void generator::createEnt() {
  entity = greyModel(generatorMesh, 10, 10, 10);
}
