#pragma once
// A power pod: drifts from one random destination to the next, spinning inside a faint halo.
#include <memory>

#include "platform/scene.h"
#include "ruzirurevozido/ruzirurevozido.h"

class player;

class rescuable {
 public:
  int orbit = 0;
  float x = 0;
  float y = 0;
  float destinationX = 0;
  float destinationY = 0;
  float rotation = 0;
  float radius = 0;
  TMesh entity;
  TMesh e;
  rect collrect;

  rescuable();
  // 0 for x or y means a random place.
  static std::shared_ptr<rescuable> Create(float x, float y);
  static std::shared_ptr<rescuable> Create2(float x, float y);
  void createent();
  int checkcollisions(const rect& r) const;
  int Update(player& ship);
  // Frees both meshes and clears the handles.
  void Free();
};
