/*
 * Gives one boss its settings and its attack. Each Update moves first, so the drawing, the shot
 * and the collision box all use the new position.
 */
#include "play/boss1.h"

#include "play/bonus.h"
#include "play/glbullet.h"

const BossTraits boss1::kTraits = {350, 180, 7, 60, 2, 3, 40, &boss1Mesh};

std::shared_ptr<boss1> boss1::Create(float step, float, const std::string&, float, float startAngle,
                                     float firing) {
  return make<boss1>(step, startAngle, firing, static_cast<float>(125 * difficulty), 100000);
}

int boss1::Update(player&, EnemyList&, float, PodList&, QuadShotList& quadShots) {
  move();
  draw();
  orbit += 5;
  // The bullet is made inside the callback, so none exists unless fire calls it.
  fire(quadShots, [&] { quadShots.addLast(glbullet::Create(x, y, 2, 90, 4)); });
  collrect = centredBox(x, y, 80);
  return 0;
}

void boss1::draw() {
  place();
}

void boss1::getbonus(BonusList& bonuses) {
  // The two tests exclude each other, so one call adds at most one bonus.
  if (anglemod == 2) bonuses.addLast(bonus::Create(x, y, 3));
  if (anglemod == -2) bonuses.addLast(bonus::Create(x, y, 2));
}
