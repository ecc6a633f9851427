/*
 * Moves each pod half a unit a frame toward a random destination and picks another on arrival. A
 * factory sets the position, createent makes the two meshes, and Update places both and rebuilds
 * the box that checkcollisions tests. Until the first Update that box is empty.
 */
#include "play/rescuable.h"

#include "platform/runtime.h"
#include "shell/globals.h"

namespace {
// Tutorial pods stay in the upper part of the arena.
int destinationYBound() {
  // 400 keeps the pods clear of the instruction panel, which the tutorial draws from y 430.
  return tutorialRunning ? 400 : 590;
}
}  // namespace

rescuable::rescuable() : orbit(randomInt(0, 359)) {}

std::shared_ptr<rescuable> rescuable::Create(float x, float y) {
  auto r = std::make_shared<rescuable>();
  r->x = x == 0 ? static_cast<float>(randomInt(10, 790)) : x;
  r->y = y == 0 ? static_cast<float>(randomInt(10, 590)) : y;
  r->destinationX = static_cast<float>(randomInt(10, 790));
  r->destinationY = static_cast<float>(randomInt(10, destinationYBound()));
  r->rotation = getAngle(r->x, r->y, r->destinationX, r->destinationY);
  r->collrect = rect::Create(0, 0, 0, 0);
  return r;
}

// Takes x and y as given, zero included, and leaves the destination at (0, 0), so the pod heads
// there first.
std::shared_ptr<rescuable> rescuable::Create2(float x, float y) {
  auto r = std::make_shared<rescuable>();
  r->x = x;
  r->y = y;
  r->collrect = rect::Create(0, 0, 0, 0);
  return r;
}

void rescuable::createent() {
  entity = CopyMesh(rescuableMesh);
  ScaleEntity(entity, 8, 8, 8);
  EntityShininess(entity, 1);
  e = CopyMesh(ringbulletMesh);
  ScaleEntity(e, 8, 8, 8);
  EntityColor(e, 255, 255, 0);
  EntityBlend(e, 3);
  EntityShininess(e, 1);
  EntityAlpha(e, 0.3f);
  EntityFX(e, 33);
}

int rescuable::checkcollisions(const rect& r) const {
  return rectCollide(collrect, r);
}

int rescuable::Update(player&) {
  orbit += 5;
  // Turns a bearing into the heading that the cosine and sine below need: a target due right has
  // bearing 90 and gives 0.
  rotation = getAngle(x, y, destinationX, destinationY) - 90;
  radius = 0.5f;
  x = static_cast<float>(x + cosDegrees(rotation) * 0.5);
  y = static_cast<float>(y + sinDegrees(rotation) * 0.5);
  collrect = rect::Create(x - 20, y - 20, 40, 40);
  // Arrival means entering a 4 by 4 box about the destination, since steps of 0.5 seldom land on
  // it exactly.
  if (rectOverlap(x, y, 0, 0, destinationX - 2, destinationY - 2, 4, 4)) {
    destinationX = static_cast<float>(randomInt(10, 790));
    destinationY = static_cast<float>(randomInt(10, destinationYBound()));
  }
  PositionEntity(entity, x, -y, 0);
  RotateEntity(entity,
               static_cast<float>(getAngle(0, 0, 10, static_cast<float>(1.5 * sinDegrees(orbit))) - 100), 0,
               -rotation);
  PositionEntity(e, x, -y, 0);
  RotateEntity(e, static_cast<float>(orbit), static_cast<float>(orbit), static_cast<float>(orbit));
  return 0;
}

void rescuable::Free() {
  FreeEntity(entity);
  FreeEntity(e);
}
