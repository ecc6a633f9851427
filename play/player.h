#pragma once
// The player's ship: controls, inertia, aim, its two meshes and its collision box. The owner fires
// from it and decides when it may move (canmove).
#include <memory>

#include "platform/scene.h"
#include "ruzirurevozido/ruzirurevozido.h"

class player {
 public:
  float lastx = 0;
  float lasty = 0;
  float x = 0;
  float y = 0;
  float Angle = 0;  // mouse: a getAngle bearing; joystick: 180 minus the bearing
  TEntity entity;
  TMesh e;
  float xvel = 0;
  float yvel = 0;
  float gravity = 0.3f;
  int shooting = 0;
  rect collrect;
  int canmove = 0;

  static std::shared_ptr<player> Create(float x, float y);
  int createent();
  int Update(float camx, float camy);
  void Updatecollrect();
  // Frees both meshes and clears the handles.
  void Free();
};
