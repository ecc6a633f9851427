/*
 * Fires three rings in a fan, each added to the enemy list as an enemy of its own, so a wave is
 * not empty while any remain there. The pose and fire steps run inside shooterFrame.
 */
#include "play/triplering.h"

#include "play/bonus.h"
#include "play/enemybullet.h"
#include "play/enemysteps.h"
#include "shell/globals.h"

std::shared_ptr<triplering> triplering::Create(float x, float y, const std::string&, float speed, float,
                                               float firing) {
  // Energy is a flat 5 at every difficulty.
  return newEnemy<triplering>(x, y, speed, firing, 5, 100);
}

int triplering::Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList&, QuadShotList&) {
  shooterFrame(
      *this, ship, 30, [&] { rockingTilt(-Angle); },
      [&] {
        enemies.addLast(enemybullet::Create(x, y, "ring", bulletSpeed, Angle, 0));
        enemies.addLast(enemybullet::Create(x, y, "ring", bulletSpeed, Angle - 45, 0));
        enemies.addLast(enemybullet::Create(x, y, "ring", bulletSpeed, Angle + 45, 0));
      });
  return 0;
}

void triplering::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void triplering::createEnt() {
  entity = greyModel(tripleringMesh, 13, 13, 13);
}

void triplering::getbonus(BonusList& bonuses) {
  // Kind 3 gives triple shots.
  bonuses.addLast(bonus::Create(x, y, 3));
}
