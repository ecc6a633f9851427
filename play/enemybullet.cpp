/*
 * Flies a shot of the enemy list outward from its firing point, with the look number deciding its
 * start distance, its mesh and whether it speeds up. Create settles the look, createEnt builds a
 * mesh for looks 1 and 2, and Update then moves the shot until it reports that it has left the
 * arena.
 */
#include "play/enemybullet.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/explosion.h"
#include "play/particlebatch.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// The look of a rocket or a ring: additive, translucent, full-bright with forced alpha.
void glowingLook(const TMesh& m) {
  EntityBlend(m, 3);
  EntityAlpha(m, 0.8f);
  EntityShininess(m, 1);
  EntityFX(m, 33);
}

}  // namespace

int enemybullet::lookOf(const std::string& look) {
  if (look == "rocket") return 1;
  if (look == "ring") return 2;
  if (look == "ball") return 3;
  if (look == "ballv") return 4;
  return 0;
}

std::shared_ptr<enemybullet> enemybullet::Create(float x, float y, const std::string& look, float speed,
                                                 float angle, float) {
  playShotSound(1);
  auto b = std::make_shared<enemybullet>();
  b->x = b->oldx = x;
  b->y = b->oldy = y;
  b->speed = speed;
  b->Angle = angle;
  b->m = lookOf(look);
  // Needs m set first. The shot starts ahead of its firing point: at speed 5 the first Update puts
  // a ring 45 units out and the others 25.
  b->radius = b->m == 2 ? 40.0f : 20.0f;
  b->energy = 1;
  b->value = 0;
  // Makes checkselfcollisions pass over the shot from either side, so enemies do not push it off
  // its line.
  b->canNudge = 0;
  b->isbullet = 1;
  b->collrect = rect::Create(0, 0, 0, 0);
  return b;
}

int enemybullet::Update(player&, EnemyList&, float, PodList&, QuadShotList&) {
  radius += speed;
  orbit += 6;
  // Worked out from the firing point and not from the last position, so outside changes to x and y
  // do not build up.
  x = static_cast<float>(oldx + cosDegrees(Angle) * radius);
  y = static_cast<float>(oldy + sinDegrees(Angle) * radius);
  if (m == 1) {
    RotateEntity(entity, 0, 0, -Angle);
    PositionEntity(entity, x, -y, 0);
  } else if (m == 2) {
    const float tumble = static_cast<float>(orbit);
    RotateEntity(entity, tumble, tumble, tumble);
    PositionEntity(entity, x, -y, 0);
  } else if (m == 4) {
    // Look 4 gains speed from the next frame on, one unit a frame faster after 20 frames.
    speed += 0.05f;
  }
  collrect = centredBox(x, y, 4);
  return (x < 0 || x > 800 || y < 0 || y > 600) ? 1 : 0;
}

int enemybullet::checkcollisions(const rect&) {
  return 0;
}

int enemybullet::damage(float, MeshParticleList&) {
  return 0;
}

// The base limits would pull a shot off its line in the last 10 units before a wall.
void enemybullet::keepinbounds() {}

void enemybullet::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  explosions.addLast(explosion::Create(x, y, 255, 255, 255, 8, 7, 0, 0, 0));
}

void enemybullet::createEnt() {
  if (m == 1) {
    entity = CopyMesh(rocketMesh);
    ScaleEntity(entity, 15, 15, 15);
    glowingLook(entity);
  } else if (m == 2) {
    entity = CopyMesh(ringbulletMesh);
    ScaleEntity(entity, 8, 8, 8);
    EntityColor(entity, 255, 255, 0);
    glowingLook(entity);
  }
}

void enemybullet::getbonus(BonusList&) {}

int enemybullet::getEntity() {
  // These looks have no mesh, so they report 1 outright; an empty entity is normal for them.
  if (m == 0 || m == 3 || m == 4) return 1;
  return entity ? 1 : 0;
}

void enemybullet::Free() {
  if (sprite) FreeEntity(sprite);
  if (entity) FreeEntity(entity);
}

void enemybullet::drawGLrects() const {
  if (m == 3 || m == 4) {
    emitTurnedQuad(0, 255, 0, 1, x, -y, 0, 0, 20, 20, 0, 0, 0.2f, 0.2f);
  } else if (m == 0) {
    emitTurnedQuad(255, 255, 0, 1, x, -y, 0, 0, 20, 20, 0, 0, 0.2f, 0.2f);
  }
}
