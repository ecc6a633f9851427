/*
 * Declares an enemy that supplies its own frame, explosion and model on top of enemybase.
 */
#pragma once
// ringshot: drifts at the ship and fires one aimed ring.
#include <memory>
#include <string>

#include "play/enemybase.h"

class ringshot : public enemybase {
 public:
  // The image and fifth arguments are accepted but have no effect on the new enemy.
  static std::shared_ptr<ringshot> Create(float x, float y, const std::string& image, float speed,
                                          float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
