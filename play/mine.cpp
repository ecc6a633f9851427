/*
 * Drives an enemy whose velocity is drawn once at creation and then handed to the bounce step each
 * frame, with no steering toward the ship.
 */
#include "play/mine.h"

#include "play/enemysteps.h"
#include "shell/globals.h"

std::shared_ptr<mine> mine::Create(float x, float y, const std::string&, float speed, float, float) {
  auto e = newEnemy<mine>(x, y, speed, 0, 3 * difficulty, 30);
  // Follows newEnemy because the draw reads e->speed.
  drawBounceVelocity(e->speed, e->xVel, e->yvel);
  return e;
}

int mine::Update(player&, EnemyList&, float, PodList&, QuadShotList&) {
  Angle += 1;
  bounceStep(*this, xVel, yvel);
  RotateEntity(entity, Angle, Angle, Angle);
  PositionEntity(entity, x, -y, 0);
  return 0;
}

// This override and nudge are empty so that the base class's versions do not act on a mine.
void mine::checkselfcollisions(EnemyList&) {}

void mine::nudge() {}

void mine::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void mine::createEnt() {
  entity = greyModel(mineMesh, 15, 15, 15);
  EntityFX(entity, 1);
}
