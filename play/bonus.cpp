/*
 * Moves a pickup by its velocity each frame, turns it back at the field's edges and keeps its
 * meshes and collision box on it. Create sets only position, velocity and kind; createEnt makes
 * the meshes that Update then moves, and Free releases them.
 */
#include "play/bonus.h"

#include "platform/runtime.h"
#include "shell/globals.h"

std::shared_ptr<bonus> bonus::Create(float x, float y, int bonusType) {
  auto p = std::make_shared<bonus>();
  p->x = x;
  p->y = y;
  int vx = randomInt(-3, 3);
  // A drawn 0 becomes 1, so the pickup moves on both axes.
  if (vx == 0) vx = 1;
  int vy = randomInt(-3, 3);
  if (vy == 0) vy = 1;
  p->xVel = static_cast<float>(vx);
  p->yVel = static_cast<float>(vy);
  p->bonusType = bonusType;
  return p;
}

int bonus::checkCollisions(const rect& r) const {
  return rectCollide(r, collrect);
}

int bonus::Update() {
  timer -= 1;
  if (timer < 1) return 1;
  x += xVel;
  y += yVel;
  const float right = static_cast<float>(fieldWidth - 5);
  if (x < 5) {
    // Put back on the edge before turning: x = 3 with xVel = -3 becomes 5 and 3, so the next frame
    // gives 8 and does not turn again.
    x = 5;
    xVel = -xVel;
  }
  if (x > right) {
    x = right;
    xVel = -xVel;
  }
  if (y < 5) {
    y = 5;
    yVel = -yVel;
  }
  if (tutorialRunning == 0) {
    const float floor = static_cast<float>(fieldHeight - 5);
    if (y > floor) {
      y = floor;
      yVel = -yVel;
    }
  } else if (y > 410) {
    // The tutorial's floor sits above its instruction panel.
    y = 409;
    yVel = -yVel;
  }
  PositionEntity(entity, x, -y, 0);
  PositionEntity(ent, x, -y, 0);
  // The timer doubles as the angle, so the model turns back 2 degrees a frame on all three axes.
  const float tumble = static_cast<float>(2 * timer);
  RotateEntity(ent, tumble, tumble, tumble);
  PositionEntity(ent2, x, -y, 0);
  // Rebuilt after the move and the bounce, so collisions use this frame's position.
  collrect = rect::Create(x - 30, y - 30, 60, 60);
  angle += 4;
  return 0;
}

void bonus::createEnt() {
  float r = 0;
  float g = 255;
  float b = 0;
  // Kinds without a branch of their own keep the green set above.
  if (bonusType == 1) {
    r = 255, g = 255, b = 0;
  } else if (bonusType == 2) {
    r = 255, g = 0, b = 0;
  } else if (bonusType == 3) {
    r = 50, g = 0, b = 255;
  }
  ent2 = CopyMesh(sphere16Mesh);
  ScaleEntity(ent2, 12, 12, 12);
  ent = CopyMesh(bonusMesh);
  ScaleEntity(ent, 20, 20, 20);
  EntityColor(ent, r, g, b);
  EntityColor(ent2, r, g, b);
  EntityAlpha(ent, 0.5f);
  EntityBlend(ent, 3);
  EntityAlpha(ent2, 1);
  EntityBlend(ent2, 3);
  entity = CopyMesh(sphere16Mesh);
  EntityFX(ent, 1);
  EntityFX(ent2, 1);
  EntityFX(entity, 1);
  ScaleEntity(entity, 10, 10, 10);
}

void bonus::Free() {
  FreeEntity(entity);
  FreeEntity(ent);
  FreeEntity(ent2);
}
