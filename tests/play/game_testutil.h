#pragma once
// A headless play world: null display, scripted input, templates as cubes, fixed seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/stream.h"
#include "play/ctext.h"
#include "play/enemybase.h"
#include "play/game.h"
#include "play/player.h"
#include "play/rescuable.h"
#include "play/star2.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace playtest {

inline void makeTemplates() {
  TMesh* all[] = {&targetMesh,    &boss1Mesh,      &boss2Mesh,        &borderMesh,        &particleMesh,
                  &shurikenMesh,  &rocketMesh,     &spawnedGruntMesh, &sphere4Mesh,       &sphere16Mesh,
                  &rescuableMesh, &shipMesh,       &grunt1Mesh,       &grunt2Mesh,        &grunt3Mesh,
                  &grunt4Mesh,    &grunt5Mesh,     &grunt6Mesh,       &grunt7Mesh,        &grunt8Mesh,
                  &grunt9Mesh,    &grunt10Mesh,    &grunt11Mesh,      &grunt12Mesh,       &harvesterMesh,
                  &crawlerMesh,   &electrodeMesh,  &evillauncherMesh, &fourwayMesh,       &generatorMesh,
                  &mineMesh,      &minigunnerMesh, &orbiterMesh,      &ringshotMesh,      &spinnerMesh,
                  &spreaderMesh,  &tankMesh,       &threewayMesh,     &triplecrawlerMesh, &tripleringMesh,
                  &bonusMesh,     &zapMesh,        &ringbulletMesh,   &bulletMesh};
  for (TMesh* m : all) {
    *m = CreateCube();
    HideEntity(*m);
  }
}

// Puts the process-wide values in a known state for one test.
inline void resetWorld(int seed = 1234) {
  static bool once = false;
  if (!once) {
    once = true;
    for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
  }
  setNullDisplay(true);
  Graphics3D(800, 600, 32, 2, 60);
  ClearWorld();
  scriptedInput::reset();
  presentFrame(0);
  seedRandom(seed);
  setupLevelFiles();
  makeTemplates();
  mainCamera = CreateCamera();
  bgSphere1 = CreateSphere(8);
  bgSphere2 = CreateSphere(8);
  starList.clear();
  for (int i = 0; i < kStarCount; ++i) {
    auto s = std::make_shared<star2>();
    s->Create();
    starList.addLast(s);
  }
  xScale = yScale = 1;
  scaleDifference = 0;
  screenwidth = 800;
  screenheight = 600;
  difficulty = 1;
  usejoy = 0;
  joyCount = 0;
  joystickport = 0;
  jThreshhold = 0.4f;
  jsuicideButton = 5;
  jFireUpButton = 0;
  jFireDownButton = 1;
  jfireLeftButton = 2;
  jFireRightButton = 3;
  jMoveXAxis = "joyx";
  jMoveYAxis = "joyy";
  jFireXAxis = "joyu";
  jFireYAxis = "joyr";
  upkey = 87;
  downkey = 83;
  leftkey = 65;
  rightkey = 68;
  paused = 0;
  tutorialRunning = 0;
  wireframeMode = 0;
  FPSCounter = 0;
  sound = 1;
  music = 1;
  warpFrame = 0;
  fadeAlpha = 1;
  currentEnemyBulletSpeed = 0;
  achievementFlags.fill(0);
  achievementNotices.clear();
  clearRecordedDraws();
}

// Ends a frame the way the front end does: scripted input set before it is seen by the next frame.
inline void endFrame() {
  presentFrame(0);
  clearRecordedDraws();
}

// A scripted enemy for the game's tests: stands still with a 30 by 30 box.
class dummyEnemy : public enemybase {
 public:
  int updates = 0;
  int removeAt = -1;  // Update returns 1 on this update
  int frees = 0;
  static std::shared_ptr<dummyEnemy> Create(float x, float y, float energy = 1, int value = 10) {
    auto d = std::make_shared<dummyEnemy>();
    d->x = x;
    d->y = y;
    d->energy = energy;
    d->value = value;
    d->canNudge = 0;
    d->box();
    return d;
  }
  void box() { collrect = rect::Create(x - 15, y - 15, 30, 30); }
  int Update(player&, EnemyList&, float, PodList&, QuadShotList&) override {
    ++updates;
    box();
    return updates == removeAt ? 1 : 0;
  }
  void createEnt() override { entity = CreateCube(); }
  void Free() override {
    ++frees;
    enemybase::Free();
  }
};

// A game of the given wave, set up and past its warp (the ship can move and fire).
inline std::shared_ptr<game> startedGame(int startwave = 0) {
  auto g = game::Create(startwave);
  g->cent();
  return g;
}

// Runs frames until the warp has let the wave clock run to `clock`.
inline void runUntilClock(game& g, int clock) {
  for (int i = 0; i < 400 && g.gametimer < clock; ++i) {
    g.Update();
    endFrame();
  }
}

// Removes every enemy and pod of the wave so a test can place its own.
inline void emptyArena(game& g) {
  for (auto it = g.enemylist.begin(); it != g.enemylist.end(); ++it) {
    (*it)->Free();
    it.remove();
  }
  for (auto it = g.rescuablelist.begin(); it != g.rescuablelist.end(); ++it) {
    (*it)->Free();
    it.remove();
  }
}

// Empties the arena but for one still enemy in the top-left corner, which keeps the wave open.
inline std::shared_ptr<dummyEnemy> holdWave(game& g) {
  emptyArena(g);
  auto keeper = dummyEnemy::Create(60, 60);
  g.enemylist.addLast(keeper);
  return keeper;
}

// n frames; the result of the last Update.
inline int step(game& g, int n = 1) {
  int r = 0;
  for (int i = 0; i < n; ++i) {
    r = g.Update();
    endFrame();
    if (r == 1) break;
  }
  return r;
}

// Floating texts now alive with that message.
inline int countTexts(game& g, const std::string& message) {
  int n = 0;
  for (auto it = g.textlist.begin(); it != g.textlist.end(); ++it) n += (*it)->message == message ? 1 : 0;
  return n;
}

}  // namespace playtest
