/*
 * Steers a pod straight at the ship every frame and reports 1 once it has left the 800 by 600
 * arena. Create leaves the collision box empty; Update centres a 10 by 10 box on the pod, so it
 * has to run before collisions are tested.
 */
#include "play/evilrescuable.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/explosion.h"
#include "play/player.h"
#include "play/shrapnel.h"
#include "shell/globals.h"
#include "shell/helpers.h"

std::shared_ptr<evilrescuable> evilrescuable::Create(float x, float y, const std::string&, float speed, float,
                                                     float) {
  playSoundOnChannel(explosion2Sound, explosion2Channel, 0.5f, 1);
  auto e = std::make_shared<evilrescuable>();
  e->x = x;
  e->y = y;
  e->speed = speed;
  e->radius = 20;
  e->collrect = rect::Create(0, 0, 0, 0);
  e->energy = 1;
  e->value = 30 * difficulty;
  // Keeps the pod from holding canexit at 0 in the game's enemy pass, and gets it cleared after a
  // death.
  e->isbullet = 1;
  return e;
}

int evilrescuable::Update(player& ship, EnemyList&, float, PodList&, QuadShotList&) {
  // Replaces the 20 from Create, so the step per frame equals speed.
  radius = speed;
  time += 1;
  Angle = getAngle(x, y, ship.x, ship.y) - 90;
  x = static_cast<float>(x + cosDegrees(Angle) * radius);
  y = static_cast<float>(y + sinDegrees(Angle) * radius);
  orbit += 6;
  // World y points up while arena y points down, hence the sign.
  PositionEntity(entity, x, -y, 0);
  RotateEntity(entity, static_cast<float>(orbit), 0, 180 - Angle);
  collrect = centredBox(x, y, 10);
  return (x < 0 || x > 800 || y < 0 || y > 600) ? 1 : 0;
}

void evilrescuable::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  explosions.addLast(explosion::Create(x, y, 0, 255, 0, 16, 8, 0, 0, 0));
}

void evilrescuable::addeffects(MeshParticleList& shrap, SparkList&) {
  if (time % 10 != 0) return;
  shrap.addLast(shrapnel::Create(x, y, Angle - 180, 0, 255, 0, 1.3f, 0.1f, 1));
}

void evilrescuable::createEnt() {
  entity = CopyMesh(rescuableMesh);
  ScaleEntity(entity, 18, 18, 18);
  EntityColor(entity, 0, 255, 0);
  EntityShininess(entity, 1);
  EntityAlpha(entity, 1);
  EntityFX(entity, 1);
}

int evilrescuable::tripleval() {
  return 1;
}
