#pragma once
// generator2: the grunt generator, the shuriken generator's twin that releases up to 500 grunts
// beside itself, then vanishes without score.
#include <memory>
#include <string>

#include "play/enemybase.h"

class generator2 : public enemybase {
 public:
  float ang = 0;  // spin of the model, +1 a frame
  int done = 0;   // 1 once the last grunt is out
  int count = 500;

  static std::shared_ptr<generator2> Create(float x, float y, const std::string& image, float speed,
                                            float fifth, float firing);
  // Returns done.
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void createEnt() override;
};
