/*
 * Turns on the spot and fires fans of five, without using shooterFrame. Update therefore runs the
 * firing clock, the pose and the collision box itself, and x and y stay where Create put them.
 */
#include "play/spreader.h"

#include <algorithm>

#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"

std::shared_ptr<spreader> spreader::Create(float x, float y, const std::string&, float spin, float,
                                           float firing) {
  auto e = std::make_shared<spreader>();
  e->x = x;
  e->y = y;
  e->spinspeed = spin;
  e->speed = spin;
  e->firerate = firing;
  e->collrect = rect::Create(0, 0, 0, 0);
  // The cap holds from difficulty 3 on: 7, 14, then 20 instead of 21.
  e->energy = static_cast<float>(std::min(7 * difficulty, 20));
  e->value = 70;
  return e;
}

int spreader::Update(player&, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  // The clock is ticked here, ahead of the ready test below.
  firingClockTick();
  orbit += 6;
  time += 1;
  ang += spinspeed;
  RotateEntity(entity, rockingPitch(static_cast<float>(orbit)), 0, -ang);
  PositionEntity(entity, x, -y, 0);
  if (firingClockReady()) {
    playShotSound(1);
    // With ang at 90 the shots leave at 90, 75, 60, 105 and 120 degrees.
    for (int spread : {0, -15, -30, 15, 30})
      quadShots.addLast(glbullet::Create(x, y, bulletSpeed, ang + spread, 1));
  }
  collrect = centredBox(x, y, 40);
  return 0;
}

void spreader::checkselfcollisions(EnemyList&) {}

void spreader::nudge() {}

void spreader::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void spreader::createEnt() {
  entity = greyModel(spreaderMesh, 12, 12, 12);
}
