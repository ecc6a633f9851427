/*
 * Runs an enemy built from two spheres, a textured core and a translucent shell around it, which
 * createEnt makes and Update moves together. Its collision box is rebuilt after the homing step so
 * that it matches the new position.
 */
#include "play/invincibleenemy.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/glshrap.h"
#include "shell/globals.h"

std::shared_ptr<invincibleenemy> invincibleenemy::Create(float x, float y, const std::string&, float speed,
                                                         float, float) {
  // The huge factor makes it outlast normal fire, yet the number is finite, so makeExplosions
  // still has a use.
  auto e = newEnemy<invincibleenemy>(x, y, speed, 0, 10000 * difficulty, 0);
  e->isbullet = 1;
  e->isinv = 1;
  return e;
}

int invincibleenemy::Update(player& ship, EnemyList&, float, PodList&, QuadShotList&) {
  homingStep(ship);
  collrect = centredBox(x, y, 10);
  RotateEntity(entity, 0, 0, Angle);
  PositionEntity(entity, x, -y, 0);
  // The shell is a separate entity and would stay behind if it were not placed too.
  PositionEntity(e, x, -y, 5);
  return 0;
}

void invincibleenemy::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 20);
}

void invincibleenemy::addeffects(MeshParticleList&, SparkList& sparks) {
  if (time % 4 != 0) return;
  const int a = randomInt(0, 359);
  auto s = glshrap::Create(x, -y, static_cast<float>(a), 0, 255, 0, 2.5f, 0, 0, 0);
  sparks.addLast(s);
  // The list shares the spark with s, so setting this after addLast still reaches it.
  s->speedmod = 0;
}

void invincibleenemy::createEnt() {
  entity = CreateSphere(16);
  ScaleEntity(entity, 10, 10, 10);
  EntityColor(entity, 80, 80, 80);
  PositionEntity(entity, x, -y, 0);
  EntityShininess(entity, 1);
  EntityFX(entity, 1);
  EntityTexture(entity, metalTexture);
  e = CreateSphere(16);
  ScaleEntity(e, 13, 13, 13);
  EntityColor(e, 50, 50, 255);
  // The low alpha lets the core show through.
  EntityAlpha(e, 0.3f);
  PositionEntity(e, x, -y, 5);
}
