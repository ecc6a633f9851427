/*
 * Keeps two points: a centre (x, y) that travels right and a body (x2, y2) that circles it. Update
 * moves the centre, and onLoop derives the body from it. The model and the box follow the body,
 * while shots and explosions start at the centre.
 */
#include "play/straight.h"

#include <algorithm>

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"

std::shared_ptr<straight> straight::Create(float, float, const std::string&, float, float, float firing) {
  auto e = std::make_shared<straight>();
  e->firerate = firing;
  e->collrect = rect::Create(0, 0, 0, 0);
  e->energy = static_cast<float>(std::min(3 * difficulty, 5));
  e->value = 30;
  e->x = static_cast<float>(randomInt(0, 800));
  e->y = static_cast<float>(randomInt(20, 200));
  e->Angle = static_cast<float>(randomInt(0, 359));
  e->radius = static_cast<float>(randomInt(10, 30));
  e->speed = static_cast<float>(randomInt(2, 10));
  e->attacktimer = randomInt(0, 120);
  // Puts the body on its loop at once, since Update does not call onLoop during the first 60
  // frames.
  e->onLoop();
  return e;
}

void straight::onLoop() {
  x2 = static_cast<float>(x + cosDegrees(Angle) * radius);
  y2 = static_cast<float>(y + sinDegrees(Angle) * radius);
}

int straight::Update(player&, EnemyList&, float, PodList&, QuadShotList& quadShots) {
  time += 1;
  // Holds still for 60 updates, then loops once every 72 frames at 5 degrees each; shuffle starts
  // the wait again.
  if (time > 60) {
    attacktimer += 1;
    Angle += 5;
    x += speed;
    onLoop();
  }
  const float turn = static_cast<float>(2 * attacktimer);
  RotateEntity(entity, turn, turn, turn);
  PositionEntity(entity, x2, -y2, 0);
  if (x > 820) x = -20;
  if (firingClockReady()) {
    // From the loop centre, straight down, at a fixed speed whatever the wave's.
    quadShots.addLast(glbullet::Create(x, y, 2, 90, 4));
    playShotSound(1);
  }
  collrect = centredBox(x2, y2, 30);
  return 0;
}

void straight::checkselfcollisions(EnemyList&) {}

// Empty so that x can pass 820, which the wrap in Update needs.
void straight::keepinbounds() {}

void straight::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 8);
}

void straight::shuffle() {
  time = 0;
}

void straight::createEnt() {
  entity = orbiterModel(attacktimer);
}
