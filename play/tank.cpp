/*
 * Fires a single quad shot along Angle, leaving movement and timing to shooterFrame and supplying
 * only the pose and fire steps.
 */
#include "play/tank.h"

#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"

// Energy has no upper limit here: 7 at difficulty 1, 21 at 3.
std::shared_ptr<tank> tank::Create(float x, float y, const std::string&, float speed, float, float firing) {
  return newEnemy<tank>(x, y, speed, firing, 7 * difficulty, 70);
}

int tank::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  shooterFrame(
      *this, ship, 60, [&] { rockingTilt(-Angle, 6); },
      [&] {
        playShotSound(1);
        quadShots.addLast(glbullet::Create(x, y, bulletSpeed, Angle, 1));
      });
  return 0;
}

void tank::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 20);
}

void tank::createEnt() {
  entity = greyModel(tankMesh, 8, 10, 10);
  EntityFX(entity, 1);
}
