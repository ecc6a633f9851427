/*
 * Turns a heading of its own, ang, inside shooterFrame's pose step and fires four shots around it.
 * The cross therefore ignores where the ship is, although the ship is still passed to
 * shooterFrame.
 */
#include "play/spinner.h"

#include "platform/runtime.h"
#include "play/bonus.h"
#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"

std::shared_ptr<spinner> spinner::Create(float x, float y, const std::string&, float speed, float,
                                         float firing) {
  return newEnemy<spinner>(x, y, speed, firing, 40, 400);
}

int spinner::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  shooterFrame(
      *this, ship, 60,
      [&] {
        // At the default 3 degrees a frame the cross looks the same again after 30 frames, a
        // quarter turn.
        ang += spinspeed;
        rockingTilt(-ang);
      },
      [&] {
        playShotSound(2);
        for (int quarter : {0, 270, 180, 90})
          quadShots.addLast(glbullet::Create(x, y, bulletSpeed, ang + quarter, 1));
      });
  return 0;
}

void spinner::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 25);
}

void spinner::createEnt() {
  entity = greyModel(spinnerMesh, 15, 15, 15);
  EntityFX(entity, 1);
}

void spinner::getbonus(BonusList& bonuses) {
  // The draw hits roughly once in 80 kills; the extra life below does not depend on it.
  if (randomInt(0, 80) == 20) bonuses.addLast(bonus::Create(x, y, 4));
  bonuses.addLast(bonus::Create(x, y, 2));
}
