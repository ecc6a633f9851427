/*
 * Each Update advances the boss along its ellipse first, so that the meshes, the shots and the hit
 * box all use the new position.
 */
#include "play/boss2.h"

#include "play/bonus.h"
#include "play/glbullet.h"

const BossTraits boss2::kTraits = {150, 0, 4, 40, 2.5f, 4, 60, &boss2Mesh};

std::shared_ptr<boss2> boss2::Create(float step, float, const std::string&, float, float startAngle,
                                     float firing) {
  return make<boss2>(step, startAngle, firing, static_cast<float>(250 * difficulty), 250000);
}

int boss2::Update(player& ship, EnemyList&, float, PodList&, QuadShotList& quadShots) {
  move();
  place();
  orbit += 5;
  fire(quadShots, [&] {
    // The same minus 90 as in homingStep turns the angle to the ship into a heading, so the first
    // shot flies at the ship and the others 30 degrees either side.
    const float h = getAngle(x, y, ship.x, ship.y) - 90;
    for (int spread : {0, -30, 30}) quadShots.addLast(glbullet::Create(x, y, 5, h + spread, 3));
  });
  collrect = centredBox(x, y, 80);
  return 0;
}

void boss2::getbonus(BonusList& bonuses) {
  for (int i = 0; i < 10; ++i) bonuses.addLast(bonus::Create(x, y, 1));
}
