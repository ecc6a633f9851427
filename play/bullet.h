#pragma once
// One shot of the player's ship: flies straight out from its firing point at 15 units a frame.
#include <memory>

#include "platform/scene.h"
#include "platform/tlist.h"
#include "ruzirurevozido/ruzirurevozido.h"

class bullet {
 public:
  float x = 0;
  float y = 0;
  float oldX = 0;
  float oldy = 0;
  float Angle = 0;
  float radius = 0;
  TMesh entity;
  int split = 0;
  int life = 1;
  rect collrect;
  int lasers = 0;
  int cansplit = 0;
  float damage = 0;

  // Starts the shot sound.
  static std::shared_ptr<bullet> Create(float x, float y, float angle, int lasers, int cansplit);
  int createent();
  // 1 when the shot is spent (too old or outside the arena).
  int do_(TList<bullet>& list);
  void Free();
};
