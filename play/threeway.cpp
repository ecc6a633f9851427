/*
 * Fires three quad shots at once, one along Angle and one 45 degrees to each side, from the fire
 * step it gives shooterFrame. When killed it can leave a bonus through getbonus.
 */
#include "play/threeway.h"

#include <algorithm>

#include "play/bonus.h"
#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"

std::shared_ptr<threeway> threeway::Create(float x, float y, const std::string&, float speed, float,
                                           float firing) {
  // The cap is reached at difficulty 4: 5, 10, 15, 20, and 20 from there on.
  return newEnemy<threeway>(x, y, speed, firing, std::min(5 * difficulty, 20), 100);
}

int threeway::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  shooterFrame(
      *this, ship, 30, [&] { rockingTilt(-Angle); },
      [&] {
        playShotSound(1);
        quadShots.addLast(glbullet::Create(x, y, bulletSpeed, Angle, 1));
        quadShots.addLast(glbullet::Create(x, y, bulletSpeed, Angle + 45, 1));
        quadShots.addLast(glbullet::Create(x, y, bulletSpeed, Angle - 45, 1));
      });
  return 0;
}

void threeway::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void threeway::createEnt() {
  entity = greyModel(threewayMesh, 10, 13, 13);
  EntityFX(entity, 1);
}

void threeway::getbonus(BonusList& bonuses) {
  // Kind 3 is the triple shot bonus, dropped without a random draw.
  bonuses.addLast(bonus::Create(x, y, 3));
}
