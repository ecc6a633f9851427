#pragma once
// evilrescuable: the evil pod, a green oversized pod that homes on the ship from its first frame.
// It counts as a projectile, so it does not hold the wave open.
#include <memory>
#include <string>

#include "play/enemybase.h"

class evilrescuable : public enemybase {
 public:
  // Plays the launch sound without keeping its channel, so launches overlap.
  static std::shared_ptr<evilrescuable> Create(float x, float y, const std::string& image, float speed,
                                               float fifth, float firing);
  // 1 once the pod has left the arena.
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  // A green pod particle drifting backward every tenth frame.
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void createEnt() override;
  int tripleval() override;
};
