#pragma once
// triplering: drifts at the ship and fires an aimed fan of three rings.
#include <memory>
#include <string>

#include "play/enemybase.h"

class triplering : public enemybase {
 public:
  static std::shared_ptr<triplering> Create(float x, float y, const std::string& image, float speed,
                                            float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
  void getbonus(BonusList& bonuses) override;
};
