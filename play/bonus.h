#pragma once
// bonus: a pickup that bounces around the arena for 500 frames. Kinds: 1 score, 2 extra life,
// 3 triple shots, 4 (and any other) invincibility. What a pickup does is the owner's business.
#include <memory>

#include "platform/scene.h"
#include "ruzirurevozido/ruzirurevozido.h"

class bonus {
 public:
  float x = 0;
  float y = 0;
  float xVel = 0;  // whole numbers, never 0
  float yVel = 0;
  int bonusType = 0;
  float angle = 0;
  int timer = 500;
  rect collrect;
  TMesh entity;  // white core
  TMesh ent;     // spinning model, coloured by kind
  TMesh ent2;    // coloured glow

  static std::shared_ptr<bonus> Create(float x, float y, int bonusType);
  int checkCollisions(const rect& r) const;
  // One frame; 1 when the bonus has expired (its 500th update, which moves nothing).
  int Update();
  void createEnt();
  // Frees the three entities and clears the handles.
  void Free();
  int getEntity() const { return entity ? 1 : 0; }
};
