#pragma once
// triplecrawler: the larger wall crawler; follows the ship along its wall without limits and fires
// a fan of three quad shots into the arena, with yellow muzzle sparks.
#include <memory>
#include <string>

#include "play/enemysteps.h"

class triplecrawler : public wallcrawler {
 public:
  // The first argument is the wall number; the rest but the firing interval are not used.
  static std::shared_ptr<triplecrawler> Create(float wall, float y, const std::string& image, float speed,
                                               float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
