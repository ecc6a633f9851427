#pragma once
// glbullet: a quad enemy shot, a 4 by 4 box flying along a ray from its firing point, drawn as glowing
// quads in the particle batch. Holds arena coordinates (y down) and negates y only when drawn.
// Kinds: 1 yellow glow, 2 fading yellow spark, 3 green square, 4 accelerating green square; any
// other kind moves like 1 and draws nothing.
#include <memory>

#include "platform/tlist.h"
#include "play/particlebatch.h"
#include "ruzirurevozido/ruzirurevozido.h"

class glbullet {
 public:
  // A shot of kind 1 or 3 with speed 0 never leaves the arena; it ends after this many updates.
  static constexpr int kStalledLife = 600;

  float x = 0;
  float y = 0;
  float oldx = 0;  // the firing point
  float oldy = 0;
  float Alpha = 1;
  float life = 1;
  float speed = 0;
  float radius = 0;
  float Angle = 0;
  int bullettype = 1;
  rect collrect;
  int drawlight = 0;
  int age = 0;  // updates so far

  // x, y in arena units; the collision box starts 4 by 4 at the firing point.
  static std::shared_ptr<glbullet> Create(float x, float y, float speed, float angle, int kind);
  // Kind 2 stops hurting once faded to 0.3.
  int checkplayercollisions(const rect& r) const;
  // One move; 1 when the shot must go (left the arena, faded out, or stalled too long).
  int Update();
  // Emits the shot's quads into the open particle batch.
  int drawGLrects();

 private:
  DirectionCache flight_;
  DirectionCache facing_;  // the turn of the quads, + 45
};

// The quad-shot step of the particle batch: every shot is drawn; while moving is true it is also
// tested against the ship (onHit(shot) returns true to remove it) and then moved.
template <class OnHit>
void updateQuadShots(TList<glbullet>& shots, bool moving, const rect& ship, OnHit&& onHit) {
  for (auto it = shots.begin(); it != shots.end(); ++it) {
    std::shared_ptr<glbullet> shot = *it;
    shot->drawGLrects();
    if (!moving) continue;
    if (shot->checkplayercollisions(ship) == 1 && onHit(*shot)) {
      it.remove();
      continue;
    }
    if (shot->Update() == 1) it.remove();
  }
}
