#pragma once
// evillauncher: drifts at the ship and launches 25 evil pods on a randomly phased clock, then
// vanishes without score.
#include <memory>
#include <string>

#include "play/enemybase.h"

class evillauncher : public enemybase {
 public:
  int shot = 0;  // evil pods launched so far

  static std::shared_ptr<evillauncher> Create(float x, float y, const std::string& image, float speed,
                                              float fifth, float firing);
  // 1 once the 25th pod is out.
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
