/*
 * Keeps a wall enemy level with the ship and fires along the heading its wall gave it.
 */
#include "play/crawler.h"

#include <algorithm>

#include "play/glbullet.h"

std::shared_ptr<crawler> crawler::Create(float wall, float, const std::string&, float, float, float firing) {
  return onWall<crawler>(wall, firing);
}

int crawler::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  time += 1;
  slideAlongWall(*this, Sort, ship);
  // The limits start together with the sliding, and keep the model off the corners.
  if (time > 60) {
    if (slidesAlongX(Sort)) {
      x = std::clamp(x, 5.0f, 795.0f);
    } else {
      y = std::clamp(y, 8.0f, 595.0f);
    }
  }
  // Ticks before the firing test below; addeffects later tests the same count, so the muzzle
  // sparks appear in the frame of the shot.
  firingClockTick();
  if (Sort == 1) RotateEntity(entity, -80, 0, 0);
  if (Sort == 3) RotateEntity(entity, -280, 0, 0);
  turnOnSideWall(*this, Sort);
  placeShivering(*this);
  if (firingClockReady()) {
    quadShots.addLast(glbullet::Create(x, y, bulletSpeed, Angle, 1));
    playShotSound(1);
  }
  collrect = centredBox(x, y, 20);
  return 0;
}

void crawler::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 15);
}

void crawler::createEnt() {
  entity = greyModel(crawlerMesh, 15, 15, 20);
  EntityFX(entity, 1);
  e = TMesh{};
}
