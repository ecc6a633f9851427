/*
 * Hands its pose and fire steps to shooterFrame and puts each ring it fires into the enemy list,
 * not the quad shot list.
 */
#include "play/ringshot.h"

#include "play/enemybullet.h"
#include "play/enemysteps.h"
#include "shell/globals.h"

// Energy grows with the difficulty and has no cap: 3 at difficulty 1, 9 at 3.
std::shared_ptr<ringshot> ringshot::Create(float x, float y, const std::string&, float speed, float,
                                           float firing) {
  return newEnemy<ringshot>(x, y, speed, firing, 3 * difficulty, 50);
}

int ringshot::Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList&, QuadShotList&) {
  // The steps capture by reference, so they may run only during this call.
  shooterFrame(
      *this, ship, 30, [&] { rockingTilt(-Angle); },
      [&] { enemies.addLast(enemybullet::Create(x, y, "ring", bulletSpeed, Angle, 0)); });
  return 0;
}

void ringshot::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void ringshot::createEnt() {
  entity = greyModel(ringshotMesh, 13, 13, 13);
  EntityFX(entity, 1);
}
