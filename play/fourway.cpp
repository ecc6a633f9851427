/*
 * Homes on the ship and fires in four fixed directions. shooterFrame runs the first lambda, which
 * turns and places the model, every frame, and the second only when the firing clock fits.
 */
#include "play/fourway.h"

#include <algorithm>

#include "play/enemybullet.h"
#include "play/enemysteps.h"
#include "shell/globals.h"

std::shared_ptr<fourway> fourway::Create(float x, float y, const std::string&, float speed, float,
                                         float firing) {
  // Energy is 10 at difficulty 1 and 20 from difficulty 2 on.
  return newEnemy<fourway>(x, y, speed, firing, std::min(10 * difficulty, 20), 100);
}

int fourway::Update(player& ship, EnemyList& enemies, float bulletSpeed, PodList&, QuadShotList&) {
  shooterFrame(
      *this, ship, 40,
      [&] {
        orbit += 6;
        const float tilt = rockingPitch(static_cast<float>(orbit));
        RotateEntity(entity, tilt, tilt, 0);
        PositionEntity(entity, x, -y, 0);
      },
      [&] {
        // The angles are 0, 90, 180 and 270, independent of the model's spin.
        for (int a = 0; a < 360; a += 90)
          enemies.addLast(enemybullet::Create(x, y, "rocket", bulletSpeed, static_cast<float>(a), 0));
      });
  return 0;
}

void fourway::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 15);
}

void fourway::createEnt() {
  entity = greyModel(fourwayMesh, 12, 12, 12);
  EntityFX(entity, 1);
}
