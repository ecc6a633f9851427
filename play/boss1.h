#pragma once
// boss1: the boss of wave 49 (two of them, mirror images). Circles a wide ellipse across the top
// of the arena and switches every 300 moving frames between a stream of shots falling straight
// down and rings of 36 shots.
#include <memory>
#include <string>

#include "play/enemysteps.h"

class boss1 : public bossbase {
 public:
  static const BossTraits kTraits;

  // Arguments: angular step, y (unused), image (unused), speed (unused), starting angle, firing
  // interval (until the first mode switch).
  static std::shared_ptr<boss1> Create(float step, float y, const std::string& image, float speed,
                                       float startAngle, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  // Step 2 gives a triple-shot bonus, step -2 an extra life, any other step nothing.
  void getbonus(BonusList& bonuses) override;
  // Turns and places the model and the halo.
  void draw();
  const BossTraits& traits() const override { return kTraits; }
};
