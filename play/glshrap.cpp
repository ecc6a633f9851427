/*
 * Moves, fades and draws a spark in a single Update call, adding each step to the last position.
 * speedmod is both the acceleration and the choice of how the quad is sized and turned.
 */
#include "play/glshrap.h"

#include "platform/runtime.h"
#include "play/particlebatch.h"
#include "play/particlepool.h"

glshrap::glshrap() {
  speed = static_cast<float>(randomInt(3, 5));
  rot = static_cast<int>(randomFloat(0, 360));
}

std::shared_ptr<glshrap> glshrap::Create(float x, float y, float angle, int r, int g, int b, float scale,
                                         float speedmax, float texoffsetx, float texoffsety) {
  std::shared_ptr<glshrap> p = makePooled<glshrap>();
  p->x = x;
  p->y = y;
  p->Angle = angle;
  p->r = static_cast<float>(r);
  p->g = static_cast<float>(g);
  p->b = static_cast<float>(b);
  p->scale = scale;
  // Replaces the speed drawn by the constructor. A speedmax below 2 can give a negative speed,
  // which flies the spark backwards along Angle.
  p->speed = randomFloat(speedmax - 2, speedmax);
  p->texoffsetx = texoffsetx;
  p->texoffsety = texoffsety;
  return p;
}

int glshrap::Update() {
  Alpha -= 0.05f;
  speed += speedmod;
  // The radius is one frame's step, not the distance from the start: speed 4 with speedmod 0.3
  // moves 4.3 units.
  radius = speed;
  if (grow == 1) scale += 0.2f;
  flight_.at(Angle);
  x += flight_.c * radius;
  y += flight_.s * radius;
  rot += 1;
  // The match is exact, so speedmod must be assigned this very constant; a value merely close to
  // it draws a plain spark.
  if (speedmod == 0.1f) {
    scale += 0.05f;
    emitTurnedQuad(r, g, b, Alpha, x, y, z, static_cast<float>(rot), 5 * scale, 5 * scale, texoffsetx,
                   texoffsety, texwidth, texheight);
  } else if (speedmod == 0.2f) {
    scale -= 0.05f;
    emitTurnedQuad(r, g, b, Alpha, x, y, z, static_cast<float>(rot), 10 * scale, 5 * scale, texoffsetx,
                   texoffsety, texwidth, texheight);
  } else {
    facing_.at(Angle + 45);
    emitTurnedQuad(r, g, b, Alpha, x, y, z, facing_.c, facing_.s, 10 * scale, 10 * scale, texoffsetx,
                   texoffsety, texwidth, texheight);
  }
  return Alpha > 0 ? 0 : 1;
}

int glshrap::checkcollisions(const rect& shipRect) const {
  // Negating y returns to arena coordinates: a spark at 100, -50 with collsize 0 gets a box from
  // 90, 40 to 110, 60.
  const rect box = collsize == 0 ? rect::Create(x - 10, -y - 10, 20, 20) : rect::Create(x - 2, -y - 2, 4, 4);
  return rectCollide(shipRect, box);
}
