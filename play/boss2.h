#pragma once
// boss2: the boss of wave 50. Circles a narrower ellipse across the top of the arena and switches
// every 300 moving frames between aimed fans of three shots and rings of 36 shots.
#include <memory>
#include <string>

#include "play/enemysteps.h"

class boss2 : public bossbase {
 public:
  static const BossTraits kTraits;

  // Arguments: angular step, y (unused), image (unused), speed (unused), starting angle, firing
  // interval (until the first mode switch).
  static std::shared_ptr<boss2> Create(float step, float y, const std::string& image, float speed,
                                       float startAngle, float firing);
  int Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList& pods,
             QuadShotList& quadShots) override;
  // Ten score bonuses.
  void getbonus(BonusList& bonuses) override;
  const BossTraits& traits() const override { return kTraits; }
};
