/*
 * Follows the ship along one wall and fires three quad shots at a time, with the wall helpers
 * doing the placing. It runs its own frame instead of using shooterFrame.
 */
#include "play/triplecrawler.h"

#include "play/glbullet.h"

std::shared_ptr<triplecrawler> triplecrawler::Create(float wall, float, const std::string&, float, float,
                                                     float firing) {
  return onWall<triplecrawler>(wall, firing);
}

int triplecrawler::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  time += 1;
  // Sliding comes first so that the model, the shots and the box below all use the new position.
  slideAlongWall(*this, Sort, ship);
  firingClockTick();
  // On the top and bottom walls the model keeps the turn it was made with.
  turnOnSideWall(*this, Sort);
  placeShivering(*this);
  if (firingClockReady()) {
    for (int spread : {0, -45, 45}) quadShots.addLast(glbullet::Create(x, y, bulletSpeed, Angle + spread, 1));
    playShotSound(1);
  }
  collrect = centredBox(x, y, 60);
  return 0;
}

void triplecrawler::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 16);
}

void triplecrawler::createEnt() {
  entity = greyModel(triplecrawlerMesh, 20, 20, 20);
  EntityFX(entity, 1);
}
