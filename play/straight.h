#pragma once
// straight: travels left to right along the top band of the arena while its body loops around its
// travelling centre, wraps from the right edge to the left and drops shots straight down.
#include <memory>
#include <string>

#include "play/enemybase.h"

class straight : public enemybase {
 public:
  float x2 = 0;  // the body: the point on the loop around (x, y)
  float y2 = 0;

  // Only the firing interval is used: the straight picks its own start, loop and speed.
  static std::shared_ptr<straight> Create(float x, float y, const std::string& image, float speed,
                                          float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void checkselfcollisions(EnemyList& enemies) override;
  // Never clamped: it leaves at the right and wraps.
  void keepinbounds() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  // Only time goes back to 0: the straight stays on its path.
  void shuffle() override;
  void createEnt() override;

  // Places the body on the loop at Angle.
  void onLoop();
};
