/*
 * Homes in on the ship while tumbling, and once active surrounds itself with short random shots.
 * The shared time count paces it: homingStep moves it once time passes 60, and the sparks begin
 * after 90.
 */
#include "play/electrode.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/glbullet.h"
#include "shell/globals.h"
#include "shell/helpers.h"

std::shared_ptr<electrode> electrode::Create(float x, float y, const std::string&, float speed, float,
                                             float firing) {
  return newEnemy<electrode>(x, y, speed, firing, 7 * difficulty, 70);
}

int electrode::Update(player& ship, EnemyList&, float bulletSpeed, PodList&, QuadShotList& quadShots) {
  firingClockTick();
  homingStep(ship);
  // The firing clock ticks from the first Update, so the model already spins a degree a frame
  // while it waits to move.
  const float tumble = static_cast<float>(attacktimer);
  RotateEntity(entity, tumble, tumble, -Angle);
  PositionEntity(entity, x, -y, 0);
  if (time > 90) {
    for (int i = 0; i < 2; ++i) {
      const int h = randomInt(0, 359);
      // Shifts each spark by up to 5 units on both axes, so they do not all leave from one point.
      const int dy = randomInt(-5, 5);
      const int dx = randomInt(-5, 5);
      quadShots.addLast(glbullet::Create(x + dx, y + dy, bulletSpeed, static_cast<float>(h), 2));
    }
    if (time % 4 == 0) electricChannel = playSoundOnChannel(electricSound, electricChannel, 1, 1);
  }
  collrect = centredBox(x, y, 60);
  return 0;
}

void electrode::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 30);
}

void electrode::createEnt() {
  entity = greyModel(electrodeMesh, 15, 15, 15);
}
