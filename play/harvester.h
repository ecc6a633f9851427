#pragma once
// harvester: hunts the wave's power pods. It drifts to a pod, takes it out of play and releases an
// evil pod in its place; with no pods left it drifts toward the ship.
#include <memory>
#include <string>

#include "play/enemybase.h"

class harvester : public enemybase {
 public:
  // The pod being hunted. Held weakly and checked against the pod list every frame, so a pod that
  // the ship collected or another harvester took is never taken for a live one.
  std::weak_ptr<rescuable> thisrescuable;
  float targetx = 0;
  float targety = 0;

  static std::shared_ptr<harvester> Create(float x, float y, const std::string& image, float speed,
                                           float fifth, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  void makeExplosions(ExplosionList& explosions, MeshParticleList& shrap) override;
  // A white spark every fourth frame.
  void addeffects(MeshParticleList& shrap, SparkList& sparks) override;
  void createEnt() override;

  // The hunted pod while it is still in pods, else null.
  std::shared_ptr<rescuable> livePod(const PodList& pods) const;
};
