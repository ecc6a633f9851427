#pragma once
// invincibleenemy: a metal sphere in a pale blue shield that homes on the ship and practically
// cannot be destroyed. It stops laser shots, does not hold the wave open and survives a restart.
#include <memory>
#include <string>

#include "play/enemybase.h"

class invincibleenemy : public enemybase {
 public:
  static std::shared_ptr<invincibleenemy> Create(float x, float y, const std::string& image, float speed,
                                                 float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  // A faint green spark every fourth frame.
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void createEnt() override;
};
