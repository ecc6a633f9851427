/*
 * Moves a short-lived shot out from its firing point while its Alpha runs down, and that one value
 * decides how it is drawn, whether it can still hurt the ship and when it ends.
 */
#include "play/enemybullet2.h"

#include "platform/runtime.h"
#include "play/enemybullet.h"
#include "play/enemysteps.h"
#include "play/explosion.h"
#include "play/particlebatch.h"
#include "shell/globals.h"
#include "shell/helpers.h"

std::shared_ptr<enemybullet2> enemybullet2::Create(float x, float y, const std::string& image, float speed,
                                                   float angle, float) {
  electricChannel = playSoundOnChannel(electricSound, electricChannel, 1, 1);
  auto b = std::make_shared<enemybullet2>();
  b->x = b->oldx = x;
  b->y = b->oldy = y;
  b->speed = speed;
  b->Angle = angle;
  // Starts at the firing point itself, so the first Update puts it one speed step out.
  b->radius = 0;
  b->m = enemybullet::lookOf(image);
  b->energy = 1;
  b->value = 0;
  b->canNudge = 0;
  b->isbullet = 1;
  b->collrect = rect::Create(0, 0, 0, 0);
  return b;
}

int enemybullet2::Update(player&, EnemyList&, float, PodList&, QuadShotList&) {
  radius += speed;
  // From 1, Alpha is about 0.19 after 27 updates, when the shot stops hurting the ship, and falls
  // below 0 at the 34th, which ends it.
  Alpha -= 0.03f;
  x = static_cast<float>(oldx + cosDegrees(Angle) * radius);
  y = static_cast<float>(oldy + sinDegrees(Angle) * radius);
  collrect = centredBox(x, y, 6);
  return (x < 0 || x > 800 || y < 0 || y > 600 || Alpha < 0) ? 1 : 0;
}

int enemybullet2::checkplayercollisions(const rect& r) {
  return Alpha > 0.2f ? rectCollide(collrect, r) : 0;
}

int enemybullet2::checkcollisions(const rect&) {
  return 0;
}

int enemybullet2::damage(float, MeshParticleList&) {
  return 0;
}

void enemybullet2::keepinbounds() {}

void enemybullet2::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  explosions.addLast(explosion::Create(x, y, 255, 255, 255, 8, 7, 0, 0, 0));
}

void enemybullet2::getbonus(BonusList&) {}

// There is no mesh to test for, so the answer is fixed.
int enemybullet2::getEntity() {
  return 1;
}

void enemybullet2::drawGLrects() const {
  emitTurnedQuad(255, 255, 0, Alpha, x, -y, 0, -Angle, 20, 20, 0.2f, 0, 0.2f, 0.2f);
}
