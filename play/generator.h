#pragma once
// generator: the shuriken generator, a heavy spinning hive that drifts at the ship and releases
// up to 500 shurikens on its firing clock, then vanishes without score.
#include <memory>
#include <string>

#include "play/enemybase.h"

class generator : public enemybase {
 public:
  float ang = 0;  // spin of the model, +1 a frame
  int done = 0;   // 1 once the last shuriken is out
  int count = 500;

  static std::shared_ptr<generator> Create(float x, float y, const std::string& image, float speed,
                                           float fifth, float firing);
  // Returns done.
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void createEnt() override;
};
