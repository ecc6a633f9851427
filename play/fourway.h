#pragma once
// fourway: drifts at the ship and fires four rockets along the arena's axes.
#include <memory>
#include <string>

#include "play/enemybase.h"

class fourway : public enemybase {
 public:
  static std::shared_ptr<fourway> Create(float x, float y, const std::string& image, float speed, float fifth,
                                         float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
