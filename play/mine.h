#pragma once
// mine: ignores the ship and bounces around the arena at a constant velocity, spinning slowly.
#include <memory>
#include <string>

#include "play/enemybase.h"

class mine : public enemybase {
 public:
  float xVel = 0;
  float yvel = 0;

  // speed bounds the velocity draw; it may be negative.
  static std::shared_ptr<mine> Create(float x, float y, const std::string& image, float speed, float fifth,
                                      float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void checkselfcollisions(EnemyList& enemies) override;
  void nudge() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
