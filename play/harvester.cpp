/*
 * Steers harvesters by choosing a target each frame: the ship when no pods exist, the remembered
 * pod while it is still listed, or else a freshly drawn pod. Reaching a pod swaps it for an evil
 * one in the enemy list. Turning and moving follow the choice, so they use the current frame's
 * target.
 */
#include "play/harvester.h"

#include "platform/runtime.h"
#include "play/enemysteps.h"
#include "play/evilrescuable.h"
#include "play/glshrap.h"
#include "play/rescuable.h"
#include "shell/globals.h"

std::shared_ptr<harvester> harvester::Create(float x, float y, const std::string&, float speed, float,
                                             float) {
  return newEnemy<harvester>(x, y, speed, 0, 2 * difficulty, 20);
}

std::shared_ptr<rescuable> harvester::livePod(const PodList& pods) const {
  // lock() fails once the pod is destroyed. The list test catches a pod that something else still
  // owns though it has left play.
  std::shared_ptr<rescuable> pod = thisrescuable.lock();
  if (pod && pods.contains(pod)) return pod;
  return nullptr;
}

int harvester::Update(player& ship, EnemyList& enemies, float, PodList& pods, QuadShotList&) {
  if (pods.empty()) {
    targetx = ship.x;
    targety = ship.y;
  } else if (std::shared_ptr<rescuable> pod = livePod(pods)) {
    targetx = pod->x;
    targety = pod->y;
    // Both axes must be within 10, edges excluded: a pod at x 100 is reached from 109 but not from
    // 110.
    const bool onIt = pod->x - 10 < x && x < pod->x + 10 && pod->y - 10 < y && y < pod->y + 10;
    if (onIt && time > 90) {
      enemies.addLast(evilrescuable::Create(x, y, "", currentEvilRescuableSpeed, 0, 0));
      // The local pod keeps the object alive through Free and the removal. The next frame livePod
      // returns null, so a new target is drawn.
      pod->Free();
      pods.remove(pod);
    }
  } else {
    // The list cannot be empty here, so the range is valid. A pod drawn this frame can be taken in
    // the next one at the earliest.
    const int index = randomInt(0, static_cast<int>(pods.size()) - 1);
    int i = 0;
    for (auto it = pods.begin(); it != pods.end(); ++it, ++i) {
      if (i != index) continue;
      pod = *it;
      break;
    }
    thisrescuable = pod;
    targetx = pod->x;
    targety = pod->y;
  }
  collrect = centredBox(x, y, 30);
  Angle = getAngle(x, y, targetx, targety) - 90;
  time += 1;
  // Movement starts when time reaches 61, well before the first pod can be taken.
  if (time > 60) {
    x = static_cast<float>(x + cosDegrees(Angle) * speed);
    y = static_cast<float>(y + sinDegrees(Angle) * speed);
  }
  orbit += 6;
  PositionEntity(entity, x, -y, 0);
  RotateEntity(entity, rockingPitch(static_cast<float>(orbit)), 0, -Angle);
  return 0;
}

void harvester::makeExplosions(ExplosionList& explosions, MeshParticleList&) {
  killExplosion(explosions, x, y, 14);
}

void harvester::addeffects(MeshParticleList&, SparkList& sparks) {
  if (time % 4 != 0) return;
  const int a = randomInt(0, 359);
  sparks.addLast(glshrap::Create(x, -y, static_cast<float>(a), 255, 255, 255, 3, 0, 0, 0));
}

void harvester::createEnt() {
  entity = greyModel(harvesterMesh, 13, 13, 13);
}
