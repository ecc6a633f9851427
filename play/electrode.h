#pragma once
// electrode: drifts at the ship spitting two short electric sparks a frame in random directions
// once active, with the electric sound every fourth frame. Its firing interval is never read.
#include <memory>
#include <string>

#include "play/enemybase.h"

class electrode : public enemybase {
 public:
  static std::shared_ptr<electrode> Create(float x, float y, const std::string& image, float speed,
                                           float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
