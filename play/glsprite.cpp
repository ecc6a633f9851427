/*
 * Makes and animates explosion pieces. Create works out the flight direction of whole-degree
 * angles and the first frame's spin ahead of time. Update then advances the motion and hands one
 * turned quad to the batch, so it must run while that batch is open.
 */
#include "play/glsprite.h"

#include <array>
#include <cmath>

#include "platform/runtime.h"
#include "play/particlebatch.h"
#include "play/particlepool.h"

namespace {

// The direction of every whole degree, worked out as DirectionCache does: explosion pieces fly
// along whole degrees, so a burst of them needs no trigonometry for their flight.
const DirectionCache& wholeDegree(int degrees) {
  // Filled on the first call and reused afterwards. The index is not checked, so callers must pass
  // 0 to 359.
  static const std::array<DirectionCache, 360> table = [] {
    std::array<DirectionCache, 360> t;
    for (int i = 0; i < 360; ++i) t[i].at(static_cast<float>(i));
    return t;
  }();
  return table[degrees];
}

}  // namespace

glsprite::glsprite() : rot(randomFloat(-2, 2)) {}

std::shared_ptr<glsprite> glsprite::Create(float x, float y, int tex, float angle, float speed, float size,
                                           float texoffsetx, float texoffsety) {
  std::shared_ptr<glsprite> p = makePooled<glsprite>();
  p->x = x;
  p->oldx = x;
  p->y = y;
  p->oldy = y;
  p->tex = tex;
  p->angle = angle;
  // Other angles, such as 12.5 or -90, leave flight_ unset and the first Update fills it.
  if (angle >= 0 && angle < 360 && angle == std::floor(angle))
    p->flight_ = wholeDegree(static_cast<int>(angle));
  p->speed = speed;
  p->texoffsetx = texoffsetx;
  p->texoffsety = texoffsety;
  p->xscale = size - speed / 2.5f;
  p->yscale = p->xscale;
  p->spinReady_ = p->rot + 10;
  ::sincos((p->spinReady_ + 45.0f) * (M_PI / 180.0), &p->spinS_, &p->spinC_);
  return p;
}

void glsprite::scale(float xs, float ys) {
  xscale = xs;
  yscale = ys;
}

int glsprite::Update() {
  speed -= 3;
  if (speed < 0) speed = 0;
  life -= 0.04f;
  // A starting speed of 10 adds 7, 4, 1 and then 0, so the piece moves 7, 11, 12 and then a steady
  // 12 units a frame.
  radius += speed;
  flight_.at(angle);
  x += flight_.c * radius;
  y += flight_.s * radius;
  xscale -= 0.05f;
  yscale -= 0.05f;
  rot += 10;
  if (radius > static_cast<float>(radiusthreshold)) {
    // Create added the same 10 to the same rot, so the exact comparison holds on the first update;
    // NaN then stops it matching again. A frame that draws nothing leaves spinAt_ behind, which
    // sends the next drawn one to the full sincos.
    if (rot == spinReady_) {
      spinReady_ = std::numeric_limits<float>::quiet_NaN();
    } else if (rot == spinAt_ + 10) {
      constexpr double kC10 = 0.98480775301220805936;
      constexpr double kS10 = 0.17364817766693034885;
      // The new cosine waits in a local because the new sine still needs the old one.
      const double c = spinC_ * kC10 - spinS_ * kS10;
      spinS_ = spinS_ * kC10 + spinC_ * kS10;
      spinC_ = c;
    } else {
      ::sincos((rot + 45.0f) * (M_PI / 180.0), &spinS_, &spinC_);
    }
    spinAt_ = rot;
    emitTurnedQuad(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), life, x, y, z,
                   static_cast<float>(spinC_), static_cast<float>(spinS_), 2.5f * xscale, 2.5f * yscale,
                   texoffsetx, texoffsety, texwidth, texheight);
  }
  return life < 0 ? 1 : 0;
}
