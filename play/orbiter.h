#pragma once
// orbiter: circles the arena centre clockwise at a degree a frame on a circle of radius 200 to 270
// and fires quad shots aimed at the ship on a randomly phased clock.
#include <memory>
#include <string>

#include "play/enemybase.h"

class orbiter : public enemybase {
 public:
  // Only the firing interval is used: the orbiter picks its own place on its own circle.
  static std::shared_ptr<orbiter> Create(float x, float y, const std::string& image, float speed, float fifth,
                                         float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void checkselfcollisions(EnemyList& enemies) override;
  void nudge() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  // Only time goes back to 0: the orbiter stays on its path.
  void shuffle() override;
  void createEnt() override;

  // Places (x, y) on the circle at Angle.
  void onCircle();
};
