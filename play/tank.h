#pragma once
// tank: a heavy shooter that drifts at the ship and fires one aimed quad shot.
#include <memory>
#include <string>

#include "play/enemybase.h"

class tank : public enemybase {
 public:
  static std::shared_ptr<tank> Create(float x, float y, const std::string& image, float speed, float fifth,
                                      float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
