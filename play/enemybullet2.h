#pragma once
// enemybullet2: a fading electric shot of the enemy list. Part of the set of enemy types, though
// no enemy fires it. Harmless once faded to 0.2; player shots pass through it.
#include <memory>
#include <string>

#include "play/enemybase.h"

class enemybullet2 : public enemybase {
 public:
  float oldx = 0;  // the firing point
  float oldy = 0;
  int m = 0;
  float Alpha = 1;

  // Restarts the electric sound. The sixth argument is not used.
  static std::shared_ptr<enemybullet2> Create(float x, float y, const std::string& image, float speed,
                                              float angle, float sixth);
  // 1 once the shot has left the arena or faded out.
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  int checkplayercollisions(const rect& r) override;
  int checkcollisions(const rect& r) override;
  int damage(float amount, MeshParticleList& shrap) override;
  void keepinbounds() override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  void getbonus(BonusList& bonuses) override;
  int getEntity() override;
  // One yellow quad turned with the shot; nothing in the game calls it.
  void drawGLrects() const;
};
