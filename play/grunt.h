#pragma once
// The grunt: waits, then drifts at the ship, rocking; plain (behaviour 0) or wobbly (behaviour 2).
#include <memory>
#include <string>

#include "play/enemybase.h"

class grunt : public enemybase {
 public:
  int behaviour = 1;
  float x2 = 0;
  float y2 = 0;
  float orbit;  // the grunt's own phase; hides the base's integer orbit, which stays 0
  int angleoffset = 0;
  float orbitrad = 15;
  int m = 0;

  grunt();
  static std::shared_ptr<grunt> Create(float x, float y, const std::string& image, float speed, float fifth,
                                       float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void checkselfcollisions(EnemyList& enemies) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void createEnt() override;
  int tripleval() override;

  // Model number of an image name: 1 "g", 2..13 "grunt1".."grunt12", else 0.
  static int modelOf(const std::string& image);
};
