/*
 * Flies a player shot along a straight line by working out its place anew each frame from the
 * stored firing point and a growing radius. createent has to run before do_ and Free, which both
 * use the mesh.
 */
#include "play/bullet.h"

#include "platform/runtime.h"
#include "shell/globals.h"
#include "shell/helpers.h"

std::shared_ptr<bullet> bullet::Create(float x, float y, float angle, int lasers, int cansplit) {
  auto b = std::make_shared<bullet>();
  b->x = b->oldX = x;
  b->y = b->oldy = y;
  b->Angle = angle;
  b->lasers = lasers;
  b->cansplit = cansplit;
  b->damage = cansplit == 1 ? 1.0f : 0.5f;
  // Comes after the cansplit choice so that a laser does 2 damage whatever cansplit says.
  if (lasers == 1) b->damage = 2;
  pshotChannel = playSoundOnChannel(pshotSound, pshotChannel, 0.7f, 1.0f);
  return b;
}

int bullet::createent() {
  entity = CopyMesh(bulletMesh);
  ShowEntity(entity);
  if (lasers == 1) {
    ScaleEntity(entity, 30, 15, 15);
    EntityColor(entity, 250, 150, 0);
    life = 4;
  } else {
    ScaleEntity(entity, 20, 15, 15);
    EntityColor(entity, 200, 0, 150);
  }
  EntityBlend(entity, 3);
  EntityShininess(entity, 1);
  EntityAlpha(entity, 0.5f);
  EntityFX(entity, 49);
  return 0;
}

int bullet::do_(TList<bullet>&) {
  radius += 15;
  x = static_cast<float>(oldX + cosDegrees(Angle) * radius);
  y = static_cast<float>(oldy + sinDegrees(Angle) * radius);
  PositionEntity(entity, x, -y, 0);
  RotateEntity(entity, 0, 0, 180 - Angle);
  collrect = rect::Create(x - 12, y - 12, 24, 24);
  life += 1;
  // Inside the arena the edge test ends a shot first: even the 1000 unit diagonal takes only 67
  // steps of 15.
  if (life > 120) return 1;
  if (x < 0 || x > 800 || y < 0 || y > 600) return 1;
  return 0;
}

void bullet::Free() {
  FreeEntity(entity);
}
