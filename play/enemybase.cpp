/*
 * Holds the default behaviour that enemy kinds inherit or replace: homing, pushing apart, taking
 * hits, rewards and cleanup. The time count gates it all, since homing movement needs it above 60
 * and firing above 90. shuffle sets it back to 0 for a fresh wait.
 */
#include "play/enemybase.h"

#include <cmath>

#include "platform/runtime.h"
#include "play/bonus.h"
#include "play/explosion.h"
#include "play/player.h"
#include "shell/globals.h"

void enemybase::setoriginalenergy() {
  originalenergy = floatToInt(energy);
}

int enemybase::checkplayercollisions(const rect& r) {
  return rectCollide(collrect, r);
}

int enemybase::checkcollisions(const rect& r) {
  return rectCollide(collrect, r);
}

// Pushes overlapping enemies 0.1 apart on both axes. On equal coordinates this one goes up and the
// other down, so even exactly stacked enemies separate. The boxes are not moved here; they follow
// at the next Update.
void enemybase::checkselfcollisions(EnemyList& enemies) {
  if (canNudge != 1) return;
  for (auto it = enemies.begin(); it != enemies.end(); ++it) {
    auto held = *it;
    enemybase* o = held.get();
    if (!o || o == this || o->canNudge != 1) continue;
    if (!rectCollide(o->collrect, collrect)) continue;
    if (x >= o->x) {
      x += 0.1f;
      o->x -= 0.1f;
    } else {
      x -= 0.1f;
      o->x += 0.1f;
    }
    if (y >= o->y) {
      y += 0.1f;
      o->y -= 0.1f;
    } else {
      y -= 0.1f;
      o->y += 0.1f;
    }
  }
}

int enemybase::damage(float amount, MeshParticleList&) {
  energy -= amount;
  return energy <= 0 ? 1 : 0;
}

void enemybase::keepinbounds() {
  if (x < 10) x = 10;
  if (x > 790) x = 790;
  if (y < 10) y = 10;
  if (y > 590) y = 590;
}

// Steps along the heading by radius minus 7, so a slow homing enemy is knocked back: with radius 2
// it moves 5 units away from the ship.
void enemybase::nudge() {
  x = static_cast<float>(x + cosDegrees(Angle) * (radius - 7));
  y = static_cast<float>(y + sinDegrees(Angle) * (radius - 7));
}

void enemybase::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  explosions.addLast(explosion::Create(x, y, 255, 255, 255, 16, 7, 0, 0, 0));
}

void enemybase::addeffects(MeshParticleList&, SparkList&) {}

void enemybase::shuffle() {
  time = 0;
  spawnPoint(x, y);
}

void enemybase::createEnt() {}

int enemybase::tripleval() {
  return 0;
}

void enemybase::getbonus(BonusList& bonuses) {
  if (randomInt(0, 80) == 20) bonuses.addLast(bonus::Create(x, y, 4));
}

// The next homingStep counts to 61 and moves at once, while firing still has to wait until time
// passes 90.
void enemybase::skippause() {
  time = 60;
}

int enemybase::getEntity() {
  return entity ? 1 : 0;
}

void enemybase::Free() {
  if (entity) FreeEntity(entity);
  if (e) FreeEntity(e);
}

void enemybase::homingStep(const player& ship) {
  Angle = getAngle(x, y, ship.x, ship.y) - 90;
  // Set even while the enemy waits, because nudge reads radius.
  radius = speed;
  time += 1;
  if (time > 60) {
    x = static_cast<float>(x + cosDegrees(Angle) * radius);
    y = static_cast<float>(y + sinDegrees(Angle) * radius);
  }
}

float enemybase::rockingPitch(float phase, float k) {
  // The sine term swings between -1.5 and 1.5 against k, so with k at 10 the pitch rocks about 8.5
  // degrees either way; a smaller k rocks further.
  return getAngle(0, 0, k, static_cast<float>(1.5 * sinDegrees(phase))) - 100;
}

void enemybase::rockingTilt(float roll, float k) {
  orbit += 6;
  RotateEntity(entity, rockingPitch(static_cast<float>(orbit), k), 0, roll);
  PositionEntity(entity, x, -y, 0);
}

bool enemybase::firingClockReady() const {
  // The firerate test guards fmod against a zero divisor. With both counters running from 0 and an
  // interval of 40, the multiples 40 and 80 come too early and the first shot falls at 120.
  return time > 90 && firerate > 0 && std::fmod(static_cast<float>(attacktimer), firerate) == 0;
}

// Picks one of three columns. The outer two use the full height, the middle one only its top or
// bottom band: in an 800 by 600 field that is x 266 to 532 with y 0 to 200 or 400 to 600.
void enemybase::spawnPoint(float& px, float& py) {
  const int third = fieldWidth / 3;
  const int band = fieldHeight / 3;
  const int side = randomInt(1, 3);
  if (side == 1) {
    px = static_cast<float>(randomInt(0, third));
    py = static_cast<float>(randomInt(0, fieldHeight));
  } else if (side == 2) {
    px = static_cast<float>(randomInt(third, 2 * third));
    if (randomInt(1, 2) == 1) {
      py = static_cast<float>(randomInt(0, band));
    } else {
      py = static_cast<float>(randomInt(2 * band, fieldHeight));
    }
  } else {
    px = static_cast<float>(randomInt(2 * third, fieldWidth));
    py = static_cast<float>(randomInt(0, fieldHeight));
  }
}
