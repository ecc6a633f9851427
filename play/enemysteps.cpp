/*
 * Collects the movement, drawing and effect steps that several enemy kinds have in common, along
 * with the base behaviour of wall crawlers and bosses. The free functions work on the enemy passed
 * in, and the kinds call them from their own Update. Movement comes before the box and the mesh
 * are set, so both match the new position. Waiting is again counted in time, with movement
 * starting above 60.
 */
#include "play/enemysteps.h"

#include "platform/runtime.h"
#include "play/explosion.h"
#include "play/glbullet.h"
#include "play/glshrap.h"
#include "play/shrapnel.h"
#include "shell/globals.h"
#include "shell/helpers.h"

void playShotSound(float volume) {
  bshotChannel = playSoundOnChannel(bshotSound, bshotChannel, volume, 1);
}

// Turns a centre into the corner that rect wants: centre (100, 50) with size 30 gives corner (85,
// 35).
rect centredBox(float cx, float cy, float size) {
  const float half = size / 2;
  return rect::Create(cx - half, cy - half, size, size);
}

void killExplosion(ExplosionList& explosions, float x, float y, float size) {
  explosions.addLast(explosion::Create(x, y, 255, 255, 255, 16, size, 0, 0, 0));
}

TMesh greyModel(const TMesh& templ, float sx, float sy, float sz) {
  TMesh m = CopyMesh(templ);
  ScaleEntity(m, sx, sy, sz);
  EntityColor(m, 150, 150, 150);
  EntityShininess(m, 1);
  return m;
}

TMesh orbiterModel(int attacktimer) {
  TMesh m = CopyMesh(orbiterMesh);
  ScaleEntity(m, 12, 12, 20);
  EntityShininess(m, 1);
  // Derives the first pose from the firing clock, two degrees a tick, so the model starts at the
  // turn that belongs to the current count.
  const float turn = static_cast<float>(2 * attacktimer);
  RotateEntity(m, turn, turn, turn);
  return m;
}

// ---- Hives ----------------------------------------------------------------------------------------

void hiveMove(enemybase& e, float& ang, const player& ship) {
  e.firingClockTick();
  ang += 1;
  // Has to come before the box and the mesh placement, which read the position it changes.
  e.homingStep(ship);
  e.collrect = centredBox(e.x, e.y, 60);
  RotateEntity(e.entity, 0, ang, ang);
  PositionEntity(e.entity, e.x, -e.y, 0);
}

void hiveRing(const enemybase& e, MeshParticleList& shrap) {
  // Eight particles 45 degrees apart every third frame, the first ring at time 63.
  if (e.time <= 60 || e.time % 3 != 0) return;
  for (int i = 0; i < 8; ++i) {
    const int g = randomInt(150, 255);
    shrap.addLast(shrapnel::Create(e.x, e.y, static_cast<float>(45 * i), 255, g, 0, 2.5f, 4, 0));
  }
}

// ---- Bouncers -------------------------------------------------------------------------------------

namespace {

// A component between 0 and 0.3 (or -0.3 and 0) becomes the full speed; exactly 0 stays.
float fullComponent(float v, float speed) {
  // Avoids a crawl along one axis: at speed 2, a drawn 0.1 becomes 2 and -0.2 becomes -2, while
  // 0.3 is kept.
  if (v > 0 && v < 0.3f) return speed;
  if (v > -0.3f && v < 0) return -speed;
  return v;
}

}  // namespace

void drawBounceVelocity(float speed, float& xVel, float& yvel) {
  xVel = randomFloat(-speed, speed);
  yvel = randomFloat(-speed, speed);
  xVel = fullComponent(xVel, speed);
  yvel = fullComponent(yvel, speed);
}

void bounceStep(enemybase& e, float& xVel, float& yvel) {
  e.time += 1;
  if (e.time > 60) {
    e.x += xVel;
    e.y += yvel;
  }
  if (e.x < 11) {
    // Putting the enemy back on the limit keeps the next frame from turning it round again: with
    // xVel -3, x 12 goes to 9, is set to 11 and then moves on to 14.
    xVel = -xVel;
    e.x = 11;
  }
  if (e.x > 789) {
    xVel = -xVel;
    e.x = 789;
  }
  if (e.y < 11) {
    yvel = -yvel;
    e.y = 11;
  }
  if (e.y > 589) {
    yvel = -yvel;
    e.y = 589;
  }
  e.collrect = centredBox(e.x, e.y, 30);
}

// ---- Wall crawlers --------------------------------------------------------------------------------

void placeOnWall(enemybase& e, int wall) {
  // The heading points from the wall into the arena, and a crawler fires along it. Any number
  // other than 1 to 3 means the left wall.
  switch (wall) {
    case 1:
      e.x = static_cast<float>(randomInt(0, fieldWidth));
      e.y = 0;
      e.Angle = 90;
      break;
    case 2:
      e.x = static_cast<float>(fieldWidth);
      e.y = static_cast<float>(randomInt(0, fieldHeight));
      e.Angle = 180;
      break;
    case 3:
      e.x = static_cast<float>(randomInt(0, fieldWidth));
      e.y = static_cast<float>(fieldHeight);
      e.Angle = 270;
      break;
    default:
      e.x = 0;
      e.y = static_cast<float>(randomInt(0, fieldHeight));
      e.Angle = 0;
      break;
  }
}

void slideAlongWall(enemybase& e, int wall, const player& ship) {
  if (e.time <= 60) return;
  // A reference to the one coordinate that may change, so the same steps serve all walls.
  float& along = slidesAlongX(wall) ? e.x : e.y;
  const float target = slidesAlongX(wall) ? ship.x : ship.y;
  // Both tests, one after the other: within 2 units below the target the two steps cancel.
  if (along < target) along += 2;
  // For example, from 100 toward 101 it goes to 102 and straight back to 100, so it rests there.
  if (along > target) along -= 2;
}

void turnOnSideWall(const enemybase& e, int wall) {
  // Turns models on the two side walls only; crawler turns those on walls 1 and 3 itself.
  if (wall == 2) RotateEntity(e.entity, 0, -80, 90);
  if (wall != 2 && !slidesAlongX(wall)) RotateEntity(e.entity, 0, -280, 90);
}

// Shakes only the drawn mesh by up to half a unit; the enemy's position and hit box stay steady.
void placeShivering(const enemybase& e) {
  const float jy = randomFloat(-0.5f, 0.5f);
  const float jx = randomFloat(-0.5f, 0.5f);
  PositionEntity(e.entity, e.x + jx, -e.y + jy, 0);
}

void muzzleSparks(const enemybase& e, SparkList& sparks) {
  for (int i = 0; i < 20; ++i) {
    const float s = randomFloat(1, 3);
    const float c = randomFloat(1, 2);
    const int h = randomInt(0, 359);
    // The sparks take y already negated, as PositionEntity does, unlike the shrapnel above, which
    // is given the arena's y.
    sparks.addLast(glshrap::Create(e.x, -e.y, static_cast<float>(h), 255, 255, 0, c, s, 0, 0));
  }
}

void wallcrawler::checkselfcollisions(EnemyList&) {}

// Pins only the coordinate across the wall, undoing any push off it; the one along the wall is
// left alone.
void wallcrawler::keepinbounds() {
  switch (Sort) {
    case 1:
      y = 0;
      break;
    case 2:
      x = static_cast<float>(fieldWidth);
      break;
    case 3:
      y = static_cast<float>(fieldHeight);
      break;
    default:
      x = 0;
      break;
  }
}

void wallcrawler::nudge() {}

void wallcrawler::addeffects(MeshParticleList&, SparkList& sparks) {
  if (firingClockReady()) muzzleSparks(*this, sparks);
}

// Only restarts the wait. The base version also picks a random point, which would take the crawler
// off its wall.
void wallcrawler::shuffle() {
  time = 0;
}

// ---- Bosses ---------------------------------------------------------------------------------------

void bossbase::checkselfcollisions(EnemyList&) {}

// Left empty because a boss rides a fixed ellipse, so hits must not knock it back.
void bossbase::nudge() {}

void bossbase::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, traits().explosionSize);
}

void bossbase::addeffects(MeshParticleList& shrap, SparkList&) {
  // Each call sends one ghost of the boss's mesh off in a random direction; the values set below
  // replace the ones from Create.
  const int a = randomInt(0, 359);
  auto ghost = shrapnel::Create(x, y, static_cast<float>(a), 255, 0, 255, 1.8f, 0.1f, traits().ghostMesh);
  shrap.addLast(ghost);
  ghost->Alpha = 1.5f;
  ghost->speed = 0.5f;
  ghost->speedmod = 0.2f;
}

void bossbase::shuffle() {
  time = 0;
}

void bossbase::createEnt() {
  entity = CopyMesh(*traits().model);
  ScaleEntity(entity, 16, 16, 12);
  EntityShininess(entity, 1);
  EntityAlpha(entity, 1);
  const float turn = static_cast<float>(2 * attacktimer);
  RotateEntity(entity, turn, turn, turn);
  // The second mesh is the translucent halo, which place moves together with the model.
  e = CopyMesh(sphere16Mesh);
  EntityColor(e, 0, 0, 255);
  ScaleEntity(e, 50, 50, 50);
  EntityAlpha(e, 0.2f);
  EntityBlend(e, 3);
}

// The centre is (400, 100) and y stays between 50 and 150; at Angle 90 the boss is at (400, 150),
// its lowest point on the screen.
void bossbase::onEllipse() {
  x = static_cast<float>(400 + traits().halfWidth * cosDegrees(Angle));
  y = static_cast<float>(100 + 50 * sinDegrees(Angle));
}

void bossbase::move() {
  time += 1;
  if (time <= 60) return;
  attacktimer += 1;
  // Restarting the clock together with the new interval makes each mode count its shots from 0.
  // The interval given at creation is overwritten at the first switch.
  if (attacktimer >= 300) {
    attacktimer = 0;
    if (mode == 1) {
      mode = 2;
      firerate = traits().ringInterval;
    } else if (mode == 2) {
      mode = 1;
      firerate = traits().singleInterval;
    }
  }
  Angle += static_cast<float>(anglemod);
  onEllipse();
}

void bossbase::place() {
  // The same rocking as rockingPitch, about 8.5 degrees either way, but orbit is advanced by the
  // boss's own Update: boss2 adds 5 a frame, so one full rock takes 72 frames.
  const float w = getAngle(0, 0, 10, static_cast<float>(1.5 * sinDegrees(orbit)));
  RotateEntity(entity, w - 100, traits().yaw, w - 180);
  PositionEntity(entity, x, -y, 0);
  PositionEntity(e, x, -y, 0);
}

void bossbase::ring(QuadShotList& shots) {
  // Stops before 360, which would double the shot at heading 0.
  for (int a = 0; a < 360; a += 10)
    shots.addLast(glbullet::Create(x, y, traits().ringSpeed, static_cast<float>(a), 1));
}
