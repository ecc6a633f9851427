/*
 * Homes on the ship and, each time the firing clock fits, appends one evil pod to the same enemy
 * list the game is walking. Update returns 1 after the 25th launch, and the game's enemy pass then
 * frees the launcher without explosion or score.
 */
#include "play/evillauncher.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/evilrescuable.h"
#include "shell/globals.h"

std::shared_ptr<evillauncher> evillauncher::Create(float x, float y, const std::string&, float speed, float,
                                                   float firing) {
  // Energy is 3, 5 or 7 at difficulty 1, 2 or 3.
  auto e = newEnemy<evillauncher>(x, y, speed, firing, 2 * difficulty + 1, 30);
  // A random phase, so that several launchers do not launch together.
  e->attacktimer = randomInt(-60, 0);
  return e;
}

int evillauncher::Update(player& ship, EnemyList& enemies, float, PodList&, QuadShotList&) {
  firingClockTick();
  homingStep(ship);
  collrect = centredBox(x, y, 20);
  rockingTilt(-Angle);
  if (firingClockReady()) {
    enemies.addLast(evilrescuable::Create(x, y, "", currentEvilRescuableSpeed, 0, 0));
    shot += 1;
  }
  return shot >= 25 ? 1 : 0;
}

void evillauncher::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 12);
}

void evillauncher::createEnt() {
  entity = greyModel(evillauncherMesh, 13, 13, 13);
}
