#pragma once
// crawler: sits on one arena wall, slides along it to stay level with the ship and fires one quad
// shot straight into the arena, with yellow muzzle sparks. Never leaves its wall.
#include <memory>
#include <string>

#include "play/enemysteps.h"

class crawler : public wallcrawler {
 public:
  // The first argument is the wall number; the rest but the firing interval are not used.
  static std::shared_ptr<crawler> Create(float wall, float y, const std::string& image, float speed,
                                         float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
