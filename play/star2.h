#pragma once
// star2: one background star flying toward the viewer, projected onto the 800 by 600 virtual
// screen and placed in front of the orthographic camera. The 100 stars of starList are shared by
// the game, the tutorial and the menu.
#include "platform/scene.h"

class star2 {
 public:
  float spread = 256;
  float speed = 1;
  float cx = 400;
  float cy = 300;
  TMesh entity;
  float x = 0;
  float y = 0;
  float z = 0;
  float sx = 0;
  float sy = 0;

  // Draws a position and makes the entity.
  void Create();
  // Draws a new position: z, then x, then y.
  void SetPosition();
  // ox, oy: the caller's camera target (400, 300 when centred). Returns 0.
  int Update(float ox, float oy);
};
