#pragma once
// shuriken: a small fast blade released by the shuriken generator; bounces around the arena from
// its first frame and dies to one hit.
#include <memory>
#include <string>

#include "play/enemybase.h"

class shuriken : public enemybase {
 public:
  float xVel = 0;
  float yvel = 0;

  static std::shared_ptr<shuriken> Create(float x, float y, const std::string& image, float speed,
                                          float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void checkselfcollisions(EnemyList& enemies) override;
  void nudge() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
  int tripleval() override;
};
