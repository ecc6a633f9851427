// Every enemy kind and both bosses in one wave on Insane, driven like a real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <typeindex>
#include <typeinfo>

#include "enemy_testutil.h"
#include "play/boss1.h"
#include "play/boss2.h"
#include "play/enemybullet.h"
#include "play/evilrescuable.h"
#include "play/generator.h"
#include "play/invincibleenemy.h"
#include "play/rescuable.h"
#include "play/shuriken.h"
#include "play/wavedata.h"

namespace {

// A wave that asks for every kind the spawner knows.
std::shared_ptr<waveData> everyKind() {
  // Twenty-one kinds are requested here, while the test below expects 20 distinct classes from
  // them. When adding a kind, count its class, not its field, before changing that number.
  auto w = std::make_shared<waveData>();
  w->enemyBulletSpeed = 3;
  w->gruntNumber = 4;
  w->gruntSpeed = 1;
  w->gruntImage = 1;
  w->invincibleNumber = 2;
  w->invincibleSpeed = 0.5f;
  w->wobblyNumber = 2;
  w->wobblySpeed = 0.6f;
  w->wobblyImage = 4;
  w->harvesterNumber = 2;
  w->harvesterSpeed = 1;
  w->tankNumber = 2;
  w->tankSpeed = 0.3f;
  w->tankFiringRate = 70;
  w->crawlerNumber = 2;
  w->crawlerFiringRate = 40;
  w->mineNumber = 3;
  w->mineSpeed = 3;
  w->miniGunnerNumber = 2;
  w->miniGunnerSpeed = 0.5f;
  w->miniGunnerFiringRate = 60;
  w->fourwayNumber = 1;
  w->fourwaySpeed = 0.4f;
  w->fourwayFiringRate = 80;
  w->spinnerNumber = 1;
  w->spinnerSpeed = 0.2f;
  w->spinnerFiringRate = 15;
  w->spinnerRotationSpeed = 7;
  w->threewayNumber = 1;
  w->threewaySpeed = 0.5f;
  w->threewayFiringRate = 50;
  w->spreaderNumber = 2;
  w->spreaderRotationSpeed = 2;
  w->spreaderFiringRate = 30;
  w->electrodeNumber = 2;
  w->electrodeSpeed = 0.4f;
  w->tripleCrawlerNumber = 1;
  w->tripleCrawlerFiringRate = 60;
  w->orbiterNumber = 6;
  w->orbiterFiringRate = 50;
  w->generatorNumber = 1;
  w->generatorSpeed = 0.3f;
  w->generatorFiringRate = 10;
  w->generator2Number = 1;
  w->generator2Speed = 0.3f;
  w->generator2FiringRate = 12;
  w->evilLauncherNumber = 1;
  w->evilLauncherSpeed = 0.3f;
  w->evilLauncherFiringRate = 90;
  w->ringShotNumber = 2;
  w->ringShotSpeed = 0.5f;
  w->ringShotFiringRate = 70;
  w->tripleRingNumber = 1;
  w->tripleRingSpeed = 0.4f;
  w->tripleRingFiringRate = 80;
  w->straightNumber = 6;
  w->straightFiringRate = 40;
  return w;
}

// Taking the object by reference makes typeid report its dynamic class, not enemybase. type_index
// wraps the result so that it can be ordered inside a std::set.
std::type_index kindOf(const enemybase& e) {
  return typeid(e);
}

TEST(AllKindsTest, InsaneWaveOfEveryKindStaysBoundedAndFreesEverything) {
  playtest::resetWorld(31337);
  difficulty = 3;
  currentEvilRescuableSpeed = 2;
  // Taken before the game exists, so the comparison at the end covers whatever entities the game
  // creates.
  const int entitiesBefore = liveEntityCount();
  auto g = game::Create(0);
  g->cent();
  playtest::emptyArena(*g);
  for (int i = 0; i < 8; ++i) g->rescuablelist.addLast(rescuable::Create(0, 0));
  everyKind()->generateEnemyList(g->enemylist);
  // The two boss1 objects start at opposite ends of their ellipse, 180 degrees being x 50 and 0
  // degrees x 750, and the opposite signs of their steps turn them in opposite directions.
  g->enemylist.addLast(boss1::Create(2, 0, "", 0, 180, 7));
  g->enemylist.addLast(boss1::Create(-2, 0, "", 0, 0, 7));
  g->enemylist.addLast(boss2::Create(2, 0, "", 0, 180, 3));
  // The point is the enemies at work, not a quick clear or game over: the wave's own enemies
  // outlast the run (what they fire or spawn keeps its energy), and lives do not run out.
  for (const auto& e : g->enemylist.toVector()) e->energy *= 1000;
  g->lives = 1000;

  // Collected before the first Update(), so this set holds just what was placed by hand or by the
  // wave, and nothing fired later.
  std::set<std::type_index> spawned;
  for (const auto& e : g->enemylist.toVector()) spawned.insert(kindOf(*e));
  EXPECT_EQ(spawned.size(), 22u);  // 20 spawned kinds and the two bosses

  // Starting from the placed kinds means that growth of this set comes from objects that joined
  // during play: 22 at the start plus three gives the 25 expected below.
  std::set<std::type_index> seen = spawned;
  // Peaks are tracked frame by frame because the lists also shrink; their sizes after the run
  // would hide a burst in the middle.
  std::size_t maxEnemies = 0, maxShots = 0, maxSparks = 0, maxPieces = 0, maxShrap = 0, maxBonuses = 0;
  int result = 0;
  int waveOneFrames = 0;
  // A nonzero result ends the loop early, which also leaves waveOneFrames short of 3000.
  for (int frame = 0; frame < 3000 && result == 0; ++frame) {
    // Short strafes that keep the ship near the centre, away from the walls' crawlers.
    const bool left = (frame / 12) % 2 == 0;
    // Key 37 is held for frames 0 to 11 and key 39 for frames 12 to 23, so the two strafes roughly
    // cancel out.
    scriptedInput::setKeyDown(37, left);
    scriptedInput::setKeyDown(39, !left);
    scriptedInput::setMouseButton(1, true);
    // Four degrees a frame takes the mouse once around in 90 frames, on an ellipse about (400,
    // 300) that spans x 50 to 750 and y 20 to 580. The fire therefore sweeps all directions.
    const double a = frame * 4.0 * M_PI / 180;
    scriptedInput::setMouse(static_cast<int>(400 + 350 * std::cos(a)),
                            static_cast<int>(300 + 280 * std::sin(a)));
    playtest::endFrame();
    result = g->Update();
    // Ends at 3000 only if the last frame still ran at level 1, so a wave cleared too early fails
    // the check below.
    if (g->level == 1) waveOneFrames = frame + 1;
    // Looking after each Update() catches kinds that live for a short time and would be gone by
    // the end of the run. The double dereference goes through the shared pointer to the object, as
    // kindOf() needs.
    for (auto it = g->enemylist.begin(); it != g->enemylist.end(); ++it) seen.insert(kindOf(**it));
    maxEnemies = std::max(maxEnemies, g->enemylist.size());
    maxShots = std::max(maxShots, g->glbulletlist.size());
    maxSparks = std::max(maxSparks, g->glshraplist.size());
    maxPieces = std::max(maxPieces, g->glspritelist.size());
    maxShrap = std::max(maxShrap, g->shraplist.size());
    maxBonuses = std::max(maxBonuses, g->bonuslist.size());
  }
  std::printf("most enemies %zu, quad shots %zu, sparks %zu, pieces %zu, mesh particles %zu; %d deaths\n",
              maxEnemies, maxShots, maxSparks, maxPieces, maxShrap, g->totalDeath);
  EXPECT_EQ(waveOneFrames, 3000);
  EXPECT_EQ(result, 0);
  // Shurikens, evil pods and the mesh projectiles joined during play.
  EXPECT_EQ(seen.size(), 25u);
  EXPECT_TRUE(seen.count(typeid(shuriken)));
  EXPECT_TRUE(seen.count(typeid(evilrescuable)));
  EXPECT_TRUE(seen.count(typeid(enemybullet)));
  // The hives stop at 200 objects; projectiles and evil pods can go a little past that.
  EXPECT_LT(maxEnemies, 320u);
  // These limits are loose ceilings against lists that grow without end, not expected sizes.
  EXPECT_LT(maxShots, 4000u);
  EXPECT_LT(maxSparks, 6000u);
  EXPECT_LT(maxPieces, 20000u);
  EXPECT_LT(maxShrap, 2000u);
  EXPECT_LT(maxBonuses, 100u);

  g->freeall();
  EXPECT_TRUE(g->enemylist.empty());
  EXPECT_TRUE(g->rescuablelist.empty());
  EXPECT_TRUE(g->shraplist.empty());
  EXPECT_TRUE(g->glbulletlist.empty());
  // g is still alive here, so freeall() itself has to release the entities; the game's destructor
  // cannot be what brings the count back.
  EXPECT_EQ(liveEntityCount(), entitiesBefore);
  // difficulty is a global that other tests read, so it goes back to 1.
  difficulty = 1;
}

TEST(AllKindsTest, ARestartKeepsTheWaveAndDropsWhatWasFiredOrSpawned) {
  playtest::resetWorld(77);
  auto g = playtest::startedGame(0);
  playtest::emptyArena(*g);
  auto inv = invincibleenemy::Create(100, 100, "", 1, 0, 0);
  auto gen = generator::Create(100, 100, "", 1, 0, 10);
  auto boss = boss1::Create(2, 0, "", 0, 180, 7);
  // The first three must survive Reset() in this order; the three added after them are the kinds
  // that get fired or spawned during play.
  g->enemylist.addLast(inv);
  g->enemylist.addLast(gen);
  g->enemylist.addLast(boss);
  g->enemylist.addLast(shuriken::Create(100, 100, "", 5, 0, 0));
  g->enemylist.addLast(evilrescuable::Create(100, 100, "", 1, 0, 0));
  g->enemylist.addLast(enemybullet::Create(100, 100, "rocket", 1, 0, 0));
  const float bossX = boss->x;
  g->Reset();
  const auto left = g->enemylist.toVector();
  // An assertion that stops the test, because the lines below index into the vector.
  ASSERT_EQ(left.size(), 3u);
  // Comparing shared pointers checks identity: Reset() must keep the same objects, not put equal
  // new ones in their place.
  EXPECT_EQ(left[0], inv);
  EXPECT_EQ(left[1], gen);
  EXPECT_EQ(left[2], boss);
  EXPECT_EQ(boss->x, bossX);  // bosses keep their place
  EXPECT_EQ(gen->time, 0);
  g->freeall();
}

}  // namespace
