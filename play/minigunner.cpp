/*
 * Sets up a shooting enemy whose frame is run by shooterFrame, with the tilt and the shot supplied
 * as callbacks.
 */
#include "play/minigunner.h"

#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"

std::shared_ptr<minigunner> minigunner::Create(float x, float y, const std::string&, float speed, float,
                                               float firing) {
  return newEnemy<minigunner>(x, y, speed, firing, 5 * difficulty, 50);
}

int minigunner::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  // The callbacks capture locals and parameters by reference, so they must not be kept beyond this
  // call. They read x, y and Angle when run, and so see whatever shooterFrame has changed by then.
  shooterFrame(
      *this, ship, 14, [&] { rockingTilt(270 - Angle, 6); },
      [&] {
        quadShots.addLast(glbullet::Create(x, y, bulletSpeed, Angle, 1));
        playShotSound(1);
      });
  return 0;
}

void minigunner::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void minigunner::createEnt() {
  entity = greyModel(minigunnerMesh, 12, 12, 12);
  EntityFX(entity, 1);
}
