/*
 * Moves an enemy along a fixed circle, where Angle is its place on the circle and not the way it
 * faces. Create draws the place, the circle's size and the clock phase, and Update advances them
 * after a wait and fires along a separately computed aim.
 */
#include "play/orbiter.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"

std::shared_ptr<orbiter> orbiter::Create(float, float, const std::string&, float, float, float firing) {
  auto e = std::make_shared<orbiter>();
  e->firerate = firing;
  e->collrect = rect::Create(0, 0, 0, 0);
  e->energy = static_cast<float>(3 * difficulty);
  e->value = 30;
  e->Angle = static_cast<float>(randomInt(90, 360));
  e->radius = static_cast<float>(randomInt(0, 70));
  e->attacktimer = randomInt(0, 120);
  // Needs Angle and radius, so it comes after both draws.
  e->onCircle();
  return e;
}

void orbiter::onCircle() {
  // Angle 90 with radius 50 gives (400, 550). The largest circle, 270, spans x 130 to 670 and y 30
  // to 570.
  x = static_cast<float>(400 + cosDegrees(Angle) * (200 + radius));
  y = static_cast<float>(300 + sinDegrees(Angle) * (200 + radius));
}

int orbiter::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  time += 1;
  if (time > 60) {
    attacktimer += 1;
    Angle += 1;
    onCircle();
  }
  // attacktimer also sets the tumble, two degrees a frame, so the model holds still during the
  // wait.
  const float turn = static_cast<float>(2 * attacktimer);
  RotateEntity(entity, turn, turn, turn);
  PositionEntity(entity, x, -y, 0);
  if (firingClockReady()) {
    const float aim = getAngle(x, y, ship.x, ship.y) - 90;
    quadShots.addLast(glbullet::Create(x, y, bulletSpeed, aim, 3));
    playShotSound(1);
  }
  collrect = centredBox(x, y, 20);
  return 0;
}

void orbiter::checkselfcollisions(EnemyList&) {}

void orbiter::nudge() {}

void orbiter::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void orbiter::shuffle() {
  // The orbiter pauses for 60 updates and then resumes from the same Angle.
  time = 0;
}

void orbiter::createEnt() {
  entity = orbiterModel(attacktimer);
}
