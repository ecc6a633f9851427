#pragma once
// enemybullet: a mesh enemy shot in the enemy list. It kills the ship on contact like any enemy,
// but player shots pass through it; it flies straight from its firing point until it leaves the
// arena. Looks: 1 "rocket", 2 "ring" (with meshes), 3 "ball", 4 "ballv", 0 the empty text.
#include <memory>
#include <string>

#include "play/enemybase.h"

class enemybullet : public enemybase {
 public:
  float oldx = 0;  // the firing point
  float oldy = 0;
  int m = 0;
  int anglemod = 0;
  TEntity sprite;  // always empty

  // Restarts the enemy shot sound. The sixth argument is not used.
  static std::shared_ptr<enemybullet> Create(float x, float y, const std::string& look, float speed,
                                             float angle, float sixth);
  // 1 once the shot has left the arena.
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  int checkcollisions(const rect& r) override;
  int damage(float amount, MeshParticleList& shrap) override;
  void keepinbounds() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void createEnt() override;
  void getbonus(BonusList& bonuses) override;
  int getEntity() override;
  void Free() override;
  // One quad for the looks without a mesh; nothing in the game calls it.
  void drawGLrects() const;

  // Look number of a look name, compared exactly; 0 for anything unknown.
  static int lookOf(const std::string& look);
};
