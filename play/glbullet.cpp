/*
 * Flies each shot along a ray by growing a radius from a fixed firing point instead of adding
 * steps to the position. Update moves the shot with its collision box and reports when it must go.
 * Drawing reads the resulting position, angle and fade without changing them.
 */
#include "play/glbullet.h"

#include "platform/runtime.h"
#include "play/particlebatch.h"
#include "play/particlepool.h"
#include "shell/globals.h"

std::shared_ptr<glbullet> glbullet::Create(float x, float y, float speed, float angle, int kind) {
  std::shared_ptr<glbullet> p = makePooled<glbullet>();
  p->x = x;
  p->oldx = x;
  p->y = y;
  p->oldy = y;
  p->speed = speed;
  p->Angle = angle;
  p->bullettype = kind;
  p->radius = 20;
  // At the firing point, not at the arena's corner, so a shot cannot hit there before it moves.
  p->collrect = rect::Create(x - 2, y - 2, 4, 4);
  return p;
}

int glbullet::checkplayercollisions(const rect& r) const {
  // Alpha starts at 1 and loses 0.03 an update, so the shot turns harmless after 24 updates, at
  // about 0.28, and is dropped after 34.
  if (bullettype == 2 && Alpha <= 0.3f) return 0;
  return rectCollide(collrect, r);
}

int glbullet::Update() {
  // The radius starts at 20, so the first update at speed 5 puts the shot 25 units from the firing
  // point.
  radius += speed;
  if (bullettype == 2) Alpha -= 0.03f;
  flight_.at(Angle);
  x = oldx + flight_.c * radius;
  y = oldy + flight_.s * radius;
  // Added after the move, so the gain counts from the next update.
  if (bullettype == 4) speed += 0.05f;
  collrect.x = x - 2;
  collrect.y = y - 2;
  collrect.w = 4;
  collrect.h = 4;
  age += 1;
  if (x < 0 || x > fieldWidth || y < 0 || y > fieldHeight) return 1;
  if (bullettype == 2 && Alpha < 0) return 1;
  // A still shot would never leave the arena.
  if ((bullettype == 1 || bullettype == 3) && speed == 0 && age >= kStalledLife) return 1;
  return 0;
}

int glbullet::drawGLrects() {
  const float cy = -y;
  switch (bullettype) {
    case 1:
      // Negating y for drawing mirrors turns, so Angle is negated too.
      facing_.at(-Angle - 90 + 45);
      emitTurnedQuad(255, 255, 0, 0.075f, x, cy, 50, facing_.c, facing_.s, 80, 80, 0, 0, 0.2f, 0.2f);
      emitTurnedQuad(255, 255, 0, 1, x, cy, 50, facing_.c, facing_.s, 40, 40, 0.8f, 0.6f, 0.2f, 0.2f);
      break;
    case 2:
      facing_.at(-Angle + 45);
      emitTurnedQuad(255, 255, 0, Alpha, x, cy, 0, facing_.c, facing_.s, 80, 80, 0.2f, 0, 0.2f, 0.2f);
      break;
    case 3:
    case 4:
      facing_.at(45);
      emitTurnedQuad(0, 255, 0, 1, x, cy, 0, facing_.c, facing_.s, 20, 20, 0, 0, 0.2f, 0.2f);
      break;
    default:
      break;
  }
  return 0;
}
