#pragma once
// shrapnel: the mesh particle the game makes: a copy of one of five models.
#include <memory>

#include "platform/scene.h"
#include "play/shrapnelbase.h"

class shrapnel : public shrapnelbase {
 public:
  TMesh entity;  // empty until createent

  // x, y in arena units; speed drawn from [speedmax - 2, speedmax). No entity yet.
  static std::shared_ptr<shrapnel> Create(float x, float y, float angle, int r, int g, int b, float scale,
                                          float speedmax, int mesh);
  void createent() override;
  int Update() override;
  // Frees the entity and clears the handle.
  void Free() override;
  int getEntity() override;
};
