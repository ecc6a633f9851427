#pragma once
// spinner: drifts at the ship and fires a cross of four quad shots that turns steadily.
#include <memory>
#include <string>

#include "play/enemybase.h"

class spinner : public enemybase {
 public:
  float spinspeed = 3;  // degrees added to ang a frame; the wave spawner sets it
  float ang = 0;        // direction of the cross's first shot; the model rolls by -ang

  static std::shared_ptr<spinner> Create(float x, float y, const std::string& image, float speed, float fifth,
                                         float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
  // Now and then an invincibility bonus, then always an extra life.
  void getbonus(BonusList& bonuses) override;
};
