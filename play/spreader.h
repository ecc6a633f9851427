#pragma once
// spreader: a stationary turret that turns steadily and fires a fan of five quad shots along its
// heading. It neither pushes other enemies nor is knocked back by hits.
#include <memory>
#include <string>

#include "play/enemybase.h"

class spreader : public enemybase {
 public:
  float spinspeed = 3;  // degrees added to ang a frame; Create sets it from its spin argument
  float ang = 0;        // firing heading

  // The fourth argument is the spin, kept in spinspeed and speed.
  static std::shared_ptr<spreader> Create(float x, float y, const std::string& image, float spin, float fifth,
                                          float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void checkselfcollisions(EnemyList& enemies) override;
  void nudge() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
};
