/*
 * Bounces a spinning blade about with a velocity drawn once in Create. It has no fire step, and
 * its empty overrides leave out the push against other enemies and the knock from hits.
 */
#include "play/shuriken.h"

#include "play/enemysteps.h"
#include "shell/globals.h"

std::shared_ptr<shuriken> shuriken::Create(float x, float y, const std::string&, float speed, float, float) {
  auto e = newEnemy<shuriken>(x, y, speed, 0, 1, 10);
  e->time = 60;
  e->isgen = 1;
  // Comes after newEnemy because it needs the stored speed to fill both velocity parts.
  drawBounceVelocity(e->speed, e->xVel, e->yvel);
  return e;
}

int shuriken::Update(player&, EnemyList&, float, PodList&, QuadShotList&) {
  Angle += 15;
  bounceStep(*this, xVel, yvel);
  orbit += 6;
  // Roll gains 15 degrees a frame and yaw a fifth of that, 3, so a full roll takes 24 frames and a
  // full yaw 120.
  RotateEntity(entity, 0, Angle / 5, Angle);
  PositionEntity(entity, x, -y, 0);
  return 0;
}

void shuriken::checkselfcollisions(EnemyList&) {}

void shuriken::nudge() {}

void shuriken::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 9);
}

void shuriken::createEnt() {
  entity = CopyMesh(shurikenMesh);
  ShowEntity(entity);
  ScaleEntity(entity, 10, 10, 40);
  EntityColor(entity, 150, 150, 150);
  EntityShininess(entity, 1);
  EntityBlend(entity, 3);
}

int shuriken::tripleval() {
  return 1;
}
